#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Runs the per-frame steps of animators, clip animations and particle systems in the
// scene's Animate phase, in the order they were enabled. Components join in OnEnable
// and leave in OnDisable; a step may enable, disable or destroy others safely.
class AnimateDriver : public Component {
public:
    static constexpr std::string_view kObjectName = "~Animate";

    static void Join(Component& owner, std::function<void()> step);
    static void Leave(Component& owner);

    std::size_t Count() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        Component* owner;
        std::function<void()> step;
    };
    void Run();
    int hook_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace engine
