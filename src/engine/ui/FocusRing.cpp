#include "engine/ui/FocusRing.h"

#include "engine/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The palette's yellow: it stands out on the dark panels and the light buttons.
FocusRing::FocusRing() {
    color = Color::FromBytes(0xFF, 0xD6, 0x27);
    raycastTarget = false;
}

bool FocusRing::Showing() const {
    const auto* s = Object().GetComponent<Selectable>();
    return s && s->HasVisibleFocus();
}

void FocusRing::Populate(DrawList& list, float alpha) {
    if (!Showing()) return;
    const engine::Rect r = Rect().rect();
    const Affine& m = Rect().localToWorld();
    const Color c = Tinted(color, alpha);
    list.SetTexture(0);
    const float x0 = r.x - offset, y0 = r.y - offset, x1 = r.xMax() + offset, y1 = r.yMax() + offset;
    auto bar = [&](float ax, float ay, float bx, float by) {
        auto v = [&](float x, float y) { return Vertex{m.Apply({x, y}), c, {0, 0}}; };
        list.AddQuad(v(ax, ay), v(ax, by), v(bx, by), v(bx, ay));
    };
    bar(x0 - width, y0 - width, x1 + width, y0);  // bottom
    bar(x0 - width, y1, x1 + width, y1 + width);  // top
    bar(x0 - width, y0, x0, y1);                  // left
    bar(x1, y0, x1 + width, y1);                  // right
}

}  // namespace engine
