#pragma once
#include <vector>

namespace engine {

class SceneObject;

// Sizes along one axis (0: width, 1: height) as layout sees them.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;  // never below min
    float flexible = 0;
};

// What layout reads of an object: its layout group's sizes, else a text's preferred
// size, else zeros; then a LayoutElement's values that are set (>= 0).
class LayoutUtility {
public:
    static LayoutSizes Sizes(SceneObject& object, int axis);
    static float MinSize(SceneObject& object, int axis) { return Sizes(object, axis).min; }
    static float PreferredSize(SceneObject& object, int axis) { return Sizes(object, axis).preferred; }
    static float FlexibleSize(SceneObject& object, int axis) { return Sizes(object, axis).flexible; }
    // Children that take part in `parent`'s layout: active, not ignoring layout, in order.
    static void LayoutChildren(SceneObject& parent, std::vector<SceneObject*>& out);
    // Places a child along one axis from the parent's top-left: `pos` from the left (x)
    // or the top (y), `size` the child's extent (its current one when negative).
    static void SetChildAlongAxis(SceneObject& child, int axis, float pos, float size = -1);
};

}  // namespace engine
