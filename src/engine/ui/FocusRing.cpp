#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

// White, as the board's ring around a picked bar: it reads on the dark panels, on the
// light buttons and on every package colour.
FocusRing::FocusRing() {
    color = Color::White();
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
    const float shorter = std::min(r.width, r.height);
    // Round buttons and pills are as round as they are short; cards keep their corners.
    const float radius =
        std::max(0.0f, shorter <= 120.0f ? shorter / 2 : std::min(cornerRadius, shorter / 2));
    const float inner = radius + offset, outer = inner + width;
    const Vec2 centres[4] = {{r.xMax() - radius, r.yMax() - radius},
                             {r.x + radius, r.yMax() - radius},
                             {r.x + radius, r.y + radius},
                             {r.xMax() - radius, r.y + radius}};
    constexpr int kSteps = 10;  // per quarter circle: smooth at the largest rings
    constexpr float kQuarter = 1.5707963f;
    auto vertex = [&](Vec2 p) { return Vertex{m.Apply(p), c, {0, 0}}; };
    Vec2 lastIn{}, lastOut{};
    bool first = true;
    Vec2 firstIn{}, firstOut{};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kSteps; ++i) {
            const float a = kQuarter * (static_cast<float>(corner) + static_cast<float>(i) / kSteps);
            const Vec2 dir{std::cos(a), std::sin(a)};
            const Vec2 in = centres[corner] + dir * inner, out = centres[corner] + dir * outer;
            if (first) {
                firstIn = in;
                firstOut = out;
                first = false;
            } else {
                list.AddQuad(vertex(lastIn), vertex(lastOut), vertex(out), vertex(in));
            }
            lastIn = in;
            lastOut = out;
        }
    }
    list.AddQuad(vertex(lastIn), vertex(lastOut), vertex(firstOut), vertex(firstIn));
}

}  // namespace engine
