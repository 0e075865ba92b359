#pragma once
#include <vector>

#include "engine/Vec2.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// Where a group's children sit when they do not fill it.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Places its active children (those without LayoutElement.ignoreLayout) inside its rect
// less the padding, and reports the sizes it needs to its own parent's layout. Children
// are anchored at the group's top-left corner.
class LayoutGroup : public LayoutController {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // What this group needs along an axis (0: width, 1: height), padding included.
    virtual LayoutSizes Sizes(int axis) = 0;
    int LayoutPriority() const override { return 1; }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    // 0, 0.5 or 1 along the axis from the left or the top.
    float AlignmentOnAxis(int axis) const;
    // Left or top of a block of `required` units (without padding) aligned in the rect.
    float StartOffset(int axis, float required) const;
    float RectSize(int axis) const;
    std::vector<SceneObject*> children_;
};

}  // namespace engine
