/*
 * Lays children out along one main axis and fits each separately on the other. Sizes adds the
 * children up on the main axis and takes the largest on the cross axis; AlongAxis calls it to
 * refresh children_ and get the totals, then turns these into a position and cell for each child.
 * ChildSizes feeds both, so what the group reports and what it applies follow the same rules.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace engine {

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(SceneObject& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = LayoutUtility::Sizes(child, axis);
    } else {
        // An uncontrolled child reports its current size as both min and preferred, so its cell is
        // never squeezed; force-expand can still enlarge the cell around it.
        const Vec2 size = child.Rect().size();
        s.min = s.preferred = axis == 0 ? size.x : size.y;
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(int axis) {
    LayoutUtility::LayoutChildren(Object(), children_);
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const bool main = (axis == 1) == vertical_;
    LayoutSizes total{pad, pad, 0};
    for (SceneObject* c : children_) {
        const LayoutSizes s = ChildSizes(*c, axis);
        if (main) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The test for empty matters: size() is unsigned, so subtracting 1 from zero would wrap to a
    // huge gap count.
    if (main && !children_.empty()) {
        const float gaps = spacing * static_cast<float>(children_.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::AlongAxis(int axis) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool main = (axis == 1) == vertical_;
    const float size = RectSize(axis);
    const float align = AlignmentOnAxis(axis);
    const LayoutSizes total = Sizes(axis);  // also refreshes children_
    const std::vector<SceneObject*> children = children_;
    if (!main) {
        const float inner = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (SceneObject* c : children) {
            const LayoutSizes s = ChildSizes(*c, axis);
            // A flexible child takes the whole inner extent, others stop at their preferred size,
            // and none goes below min. With inner 180, min 50 and preferred 100, the space is 180
            // if flexible, else 100.
            const float space =
                std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : s.preferred);
            const float start = StartOffset(axis, space);
            if (control) {
                LayoutUtility::SetChildAlongAxis(*c, axis, start, space);
            } else {
                const float own = axis == 0 ? c->Rect().size().x : c->Rect().size().y;
                LayoutUtility::SetChildAlongAxis(*c, axis, start + (space - own) * align);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0;
    const float surplus = size - total.preferred;
    // Spare room either moves the whole block by the alignment or is shared out. Size 400,
    // preferred 300 and a flexible total of 2 give 50 per share.
    if (surplus > 0) {
        if (total.flexible == 0)
            pos =
                StartOffset(axis, total.preferred - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else
            perFlexible = surplus / total.flexible;
    }
    float squeeze = 0;  // 0: every child at its min, 1: at its preferred
    // Size 250 between min 200 and preferred 300 gives 0.5, so a child with min 60 and preferred
    // 100 gets 80. With equal totals the division would be by zero. Whenever there is surplus this
    // comes to 1, so squeezing and growing do not mix.
    if (total.min != total.preferred)
        squeeze = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    else
        squeeze = 1;
    for (SceneObject* c : children) {
        const LayoutSizes s = ChildSizes(*c, axis);
        const float cell = s.min + (s.preferred - s.min) * squeeze + s.flexible * perFlexible;
        if (control) {
            LayoutUtility::SetChildAlongAxis(*c, axis, pos, cell);
        } else {
            const float own = axis == 0 ? c->Rect().size().x : c->Rect().size().y;
            LayoutUtility::SetChildAlongAxis(*c, axis, pos + (cell - own) * align);
        }
        pos += cell + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    // Width goes first because a child's height can depend on it, as a flexible grid's does.
    AlongAxis(0);
    AlongAxis(1);
}

}  // namespace engine
