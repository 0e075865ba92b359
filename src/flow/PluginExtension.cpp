/*
 * Turns the direction from an object to a target into a z rotation.
 */
#include "flow/PluginExtension.h"

#include <cmath>

#include "engine/RectTransform.h"

namespace UITemplate {

void PluginExtension::LookAt2D(engine::RectTransform& transform, const engine::RectTransform& target) {
    LookAt2D(transform, target.WorldPosition());
}

void PluginExtension::LookAt2D(engine::RectTransform& transform, engine::Vec2 target) {
    const engine::Vec2 d = target - transform.WorldPosition();
    // A target straight above gives 90 - 90 = 0 degrees, one to the right 0 - 90 = -90.
    transform.SetRotation(std::atan2(d.y, d.x) * 57.29578f - 90.0f);
}

}  // namespace UITemplate
