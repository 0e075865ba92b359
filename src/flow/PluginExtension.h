#pragma once
#include "engine/Vec2.h"

namespace engine {
class RectTransform;
}

namespace UITemplate {

// Turns an object in the plane so that its up axis points at a target: z rotation
// atan2(dy, dx) in degrees minus 90, from the object's world position.
class PluginExtension {
public:
    PluginExtension() = delete;
    static void LookAt2D(engine::RectTransform& transform, const engine::RectTransform& target);
    // A point in canvas space; the plane has no depth, so a point has no z to ignore.
    static void LookAt2D(engine::RectTransform& transform, engine::Vec2 target);
};

}  // namespace UITemplate
