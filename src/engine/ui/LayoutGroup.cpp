/*
 * Turns a group's alignment and padding into the offset at which its block of children starts on
 * an axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/SceneObject.h"

namespace engine {

// The enum runs row by row, three to a row: MiddleRight is 5, giving 5 % 3 = 2, so 1 across, and 5
// / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::RectSize(int axis) const {
    const Vec2 s = Rect().size();
    return axis == 0 ? s.x : s.y;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    const float withPadding = required + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // Negative when the block does not fit; centred content then overflows both sides equally.
    const float surplus = RectSize(axis) - withPadding;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

}  // namespace engine
