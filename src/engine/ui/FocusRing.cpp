#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

// White, as the board's ring around a picked bar: it reads on the dark panels, on the
// light buttons and on every package colour.
FocusRing::FocusRing() {
    color = Color::White();
    raycastTarget = false;
}

float FocusRing::FittedOffset(const engine::Rect* clip, const engine::Rect& r, const Affine& m) const {
    if (!clip) return offset;
    // A card as wide as its scroll list would lose the ring's sides to the list's mask: on
    // an axis where the rect fits the clip, the ring comes in until it fits too (inside the
    // rect's edge at most). The other axis is a card half scrolled away: left as it is.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi{-lo.x, -lo.y};
    for (const Vec2 corner :
         {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}}) {
        const Vec2 p = m.Apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float scale = (m.Apply({1, 0}) - m.Apply({0, 0})).Length();
    if (!(scale > 0)) return offset;
    float room = std::numeric_limits<float>::max();
    const float gaps[2][2] = {{lo.x - clip->x, clip->xMax() - hi.x}, {lo.y - clip->y, clip->yMax() - hi.y}};
    for (const auto& gap : gaps)
        if (gap[0] >= 0 && gap[1] >= 0) room = std::min({room, gap[0], gap[1]});
    return std::max(std::min(offset, room / scale - width), -width - 2.0f);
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
        std::max(0.0f, shorter <= pillBelow ? shorter / 2 : std::min(cornerRadius, shorter / 2));
    const float off = FittedOffset(list.Clip(), r, m);
    const float inner = radius + off, outer = inner + width;
    const Vec2 centres[4] = {{r.xMax() - radius, r.yMax() - radius},
                             {r.x + radius, r.yMax() - radius},
                             {r.x + radius, r.y + radius},
                             {r.xMax() - radius, r.y + radius}};
    constexpr int kSteps = 10;  // per quarter circle: smooth at the largest rings
    constexpr float kQuarter = 1.5707963f;
    auto vertex = [&](Vec2 p) { return Vertex{m.Apply(p), c, {0, 0}}; };
    for (int corner = 0; corner < 4; ++corner) {
        Vec2 lastIn{}, lastOut{};
        for (int i = 0; i <= kSteps; ++i) {
            const float a = kQuarter * (static_cast<float>(corner) + static_cast<float>(i) / kSteps);
            const Vec2 dir{std::cos(a), std::sin(a)};
            const Vec2 in = centres[corner] + dir * inner, out = centres[corner] + dir * outer;
            if (i > 0) list.AddQuad(vertex(lastIn), vertex(lastOut), vertex(out), vertex(in));
            lastIn = in;
            lastOut = out;
        }
    }
    // The straight sides as plain rects (lower-left, upper-left, upper-right, lower-right),
    // which the renderer fills edge to edge: as two long thin triangles each, a pixel on
    // their shared diagonal could fall to neither and show as a notch in the line. Each
    // runs a unit into the arcs, where those are still straight, so no column falls
    // between a side and its corner.
    auto side = [&](float x0, float y0, float x1, float y1) {
        list.AddQuad(vertex({x0, y0}), vertex({x0, y1}), vertex({x1, y1}), vertex({x1, y0}));
    };
    const float left = r.x + radius, right = r.xMax() - radius, bottom = r.y + radius,
                top = r.yMax() - radius;
    if (right > left) {
        side(left - 1, r.yMax() + off, right + 1, r.yMax() + off + width);
        side(left - 1, r.y - off - width, right + 1, r.y - off);
    }
    if (top > bottom) {
        side(r.x - off - width, bottom - 1, r.x - off, top + 1);
        side(r.xMax() + off, bottom - 1, r.xMax() + off + width, top + 1);
    }
}

}  // namespace engine
