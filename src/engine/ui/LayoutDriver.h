#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {

class LayoutController;

// Runs the layout controllers of one scene in its Layout phase, parents first (a hidden
// scene service). Layout runs every frame and only writes values that change.
class LayoutDriver : public Component {
public:
    static constexpr std::string_view kObjectName = "~Layout";

    static void Join(LayoutController& c);
    static void Leave(LayoutController& c);
    // Runs the layout of `scene` now (tests, and code that must measure before drawing).
    // Asked for while a pass runs, it waits for that pass to end and runs once more.
    static void Run(Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunAll();
    void RunPass();
    int hook_ = 0;
    bool running_ = false;
    bool again_ = false;
    std::vector<LayoutController*> controllers_;
};

}  // namespace engine
