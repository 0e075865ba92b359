#pragma once
#include "engine/Component.h"

namespace engine {

// Something the Layout phase runs each frame: a layout group placing its children, or a
// content size fitter sizing its own rect. Parents run before children; on one object
// the fitter runs before the group. Enabled controllers join the scene's LayoutDriver.
class LayoutController : public Component {
public:
    virtual void ApplyLayout() = 0;
    // On one object, lower runs first.
    virtual int LayoutPriority() const { return 1; }

protected:
    LayoutController() = default;
    LayoutController(const LayoutController&) = default;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
