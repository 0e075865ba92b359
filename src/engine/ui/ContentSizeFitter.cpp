/*
 * Sets the object's rect to the minimum or preferred size LayoutUtility reports on each
 * constrained axis; an unconstrained axis keeps its current size, and the rect is written once,
 * when something was fitted.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::ApplyLayout() {
    RectTransform& rt = Rect();
    Vec2 size = rt.size();
    bool changed = false;
    for (int axis = 0; axis < 2; ++axis) {
        const Fit fit = axis == 0 ? horizontalFit : verticalFit;
        if (fit == Fit::Unconstrained) continue;
        const LayoutSizes s = LayoutUtility::Sizes(Object(), axis);
        const float want = fit == Fit::MinSize ? s.min : s.preferred;
        (axis == 0 ? size.x : size.y) = want;
        changed = true;
    }
    if (changed) rt.SetSize(size);
}

}  // namespace engine
