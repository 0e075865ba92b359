/*
 * Reads the sizes a layout group needs from its children and writes the resulting positions back
 * to their rects. Sizes gathers one axis from the first enabled source and then applies overrides,
 * LayoutChildren picks who takes part, and SetChildAlongAxis places one child on one axis without
 * touching the other.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {

LayoutSizes LayoutUtility::Sizes(SceneObject& object, int axis) {
    LayoutSizes s;
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
        s = group->Sizes(axis);
    } else if (auto* text = object.GetComponent<Text>(); text && text->enabled()) {
        s.preferred = axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
    }
    if (auto* e = object.GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->Min(axis) >= 0) s.min = e->Min(axis);
        if (e->Preferred(axis) >= 0) s.preferred = e->Preferred(axis);
        if (e->Flexible(axis) >= 0) s.flexible = e->Flexible(axis);
    }
    // Raised last, so an override cannot break the order: min 50 with preferred 30 gives preferred
    // 50.
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

void LayoutUtility::LayoutChildren(SceneObject& parent, std::vector<SceneObject*>& out) {
    out.clear();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        SceneObject* c = parent.Child(i);
        if (!c->ActiveSelf()) continue;
        if (auto* e = c->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(c);
    }
}

void LayoutUtility::SetChildAlongAxis(SceneObject& child, int axis, float pos, float size) {
    RectTransform& rt = child.Rect();
    // Read before the anchors change, because moving them would alter the size of a stretched
    // child.
    if (size < 0) size = axis == 0 ? rt.size().x : rt.size().y;
    Vec2 amin = rt.anchorMin(), amax = rt.anchorMax(), sd = rt.sizeDelta(), ap = rt.anchoredPosition();
    const Vec2 pivot = rt.pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        // Canvas y points up while pos counts down from the top, hence the sign: pos 10, size 40
        // and pivot 0.5 give -30.
        ap.y = -(pos + size * (1 - pivot.y));
    }
    rt.SetAnchors(amin, amax);
    rt.SetSizeDelta(sd);
    rt.SetAnchoredPosition(ap);
}

}  // namespace engine
