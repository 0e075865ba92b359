/*
 * Turns an image into textured triangles in the draw list. Populate rejects what would not show,
 * fits the rect to the sprite's aspect when asked, gets a texture for the pixels it will cover,
 * then emits one quad, up to nine for a sliced sprite, or a partial shape for a fill. The helpers
 * take local points with y up; Painter maps them through the rect's transform and derives uvs with
 * v down.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Local-space geometry of one image, mapped to canvas space as it is added.
class Painter {
public:
    // Keeps references to the list and the transform, so both must outlive the painter. The rect
    // is copied, and uvs stay relative to it however small a part is drawn.
    Painter(DrawList& list, const Affine& m, const engine::Rect& uvRect, Color color)
        : list_(list), m_(m), uvRect_(uvRect), color_(color) {}

    // uv of a local point: the sprite spans uvRect_ (v down).
    Vec2 Uv(Vec2 p) const {
        const float u = uvRect_.width > 0 ? (p.x - uvRect_.x) / uvRect_.width : 0;
        // With a rect from y 10 to 30, a point at 10 gets v 1 and one at 30 gets v 0.
        const float v = uvRect_.height > 0 ? 1 - (p.y - uvRect_.y) / uvRect_.height : 0;
        return {u, v};
    }
    Vertex At(Vec2 p, Vec2 uv) const { return Vertex{m_.Apply(p), color_, uv}; }
    // v0 belongs to the top edge y1 and v1 to the bottom edge y0. A quad without area adds
    // nothing, so callers may pass borders of zero width.
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        if (x1 <= x0 || y1 <= y0) return;
        list_.AddQuad(At({x0, y0}, {u0, v1}), At({x0, y1}, {u0, v0}), At({x1, y1}, {u1, v0}),
                      At({x1, y0}, {u1, v1}));
    }
    void QuadAuto(float x0, float y0, float x1, float y1) {
        const Vec2 a = Uv({x0, y0}), b = Uv({x1, y1});
        Quad(x0, y0, x1, y1, a.x, b.y, b.x, a.y);
    }
    void Triangle(Vec2 a, Vec2 b, Vec2 c) {
        const auto ia = list_.AddVertex(At(a, Uv(a)));
        const auto ib = list_.AddVertex(At(b, Uv(b)));
        const auto ic = list_.AddVertex(At(c, Uv(c)));
        list_.AddTriangle(ia, ib, ic);
    }

private:
    DrawList& list_;
    const Affine& m_;
    engine::Rect uvRect_;
    Color color_;
};

// Length of the mapped axis, so a rotation leaves the result alone and a scale changes it.
float AxisScale(const Affine& m, Vec2 axis) {
    return m.ApplyVector(axis).Length();
}

// The point where a ray from the centre at `degrees` leaves the unit square, in [-1, 1]^2.
Vec2 SquarePoint(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cx = std::cos(r), sy = std::sin(r);
    // Dividing by the larger component pushes the point out to the edge: 45 degrees gives (1, 1),
    // 30 gives about (1, 0.58). Sine and cosine are never both zero, so neither is k.
    const float k = std::max(std::fabs(cx), std::fabs(sy));
    return {cx / k, sy / k};
}

// A fan of triangles around the centre. From the bottom, clockwise, amount 0.25: the sweep runs
// from -90 to -180, the corner at -135 lies between, and the stops -90, -135, -180 give two
// triangles over the lower left quarter.
void Radial(Painter& p, const engine::Rect& r, float amount, int origin, bool clockwise) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    const Vec2 c = r.Center();
    const Vec2 half{r.width * 0.5f, r.height * 0.5f};
    auto point = [&](float a) {
        const Vec2 s = SquarePoint(a);
        return Vec2{c.x + s.x * half.x, c.y + s.y * half.y};
    };
    // Stops: the start, every square corner passed, the end; between two stops the edge
    // is straight, so one triangle covers it. A sweep of at most a turn passes at most
    // four corners (kept on the stack: a fill animates every frame).
    std::array<float, 24> stops{};
    std::size_t n = 0;
    stops[n++] = start;
    const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    const std::size_t first = n;
    for (int k = -8; k <= 8 && n + 1 < stops.size(); ++k) {
        const float a = 45.0f + 90.0f * static_cast<float>(k);
        // Strict bounds, because a corner exactly at the start or end is already a stop.
        if (a > lo && a < hi) stops[n++] = a;
    }
    // The loop finds corners by rising angle, while a clockwise sweep meets them falling.
    if (clockwise)
        std::reverse(stops.begin() + static_cast<std::ptrdiff_t>(first),
                     stops.begin() + static_cast<std::ptrdiff_t>(n));
    stops[n++] = start + sweep;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec2 a = point(stops[i]), b = point(stops[i + 1]);
        // Swapping the outer points keeps the same winding in both directions.
        if (clockwise)
            p.Triangle(c, b, a);
        else
            p.Triangle(c, a, b);
    }
}

}  // namespace

void Image::SetNativeSize() {
    if (sprite) Rect().SetSize(sprite->size());
}

void Image::Populate(DrawList& list, float alpha) {
    engine::Rect r = Rect().rect();
    // Written as negations so that a NaN size leaves here too.
    if (!(r.width > 0) || !(r.height > 0)) return;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (type == Type::Filled && amount <= 0) return;
    if (Tinted(color, alpha).a <= 0) return;  // a face only for hits draws nothing
    const Affine& m = Rect().localToWorld();
    const float px = AxisScale(m, {1, 0}) * UiSystem::PixelScale();
    const float py = AxisScale(m, {0, 1}) * UiSystem::PixelScale();
    if (!(px > 0) || !(py > 0)) return;

    Sprite* s = sprite.get();
    if (s && preserveAspect && type != Type::Sliced && s->size().x > 0 && s->size().y > 0) {
        const float aspect = s->size().x / s->size().y;
        const Vec2 pivot = Rect().pivot();
        // A 200 by 100 rect with a square sprite becomes 100 wide; pivot.x 0.5 puts half of the
        // spare 100 on the left.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }

    TextureId texture = 0;
    if (s) {
        const bool sliced = type == Type::Sliced && s->border().Any();
        // Sliced: corners keep one canvas unit per sprite pixel, so rasterise at own size.
        const int w = static_cast<int>(std::ceil((sliced ? s->size().x : r.width) * px));
        const int h = static_cast<int>(std::ceil((sliced ? s->size().y : r.height) * py));
        const Sprite::Texture* t = s->TextureFor(w, h);
        if (!t) return;  // a missing or broken picture draws nothing
        texture = t->id;
    }
    list.SetTexture(texture);
    Painter p(list, m, r, Tinted(color, alpha));

    if (type == Type::Sliced && s && s->border().Any()) {
        const SpriteBorder& b = s->border();
        const Vec2 size = s->size();
        float l = b.left, rt = b.right, bt = b.bottom, tp = b.top;
        // Borders of 30 and 10 in a rect 20 wide are halved to 15 and 5, which leaves the middle
        // column empty.
        if (l + rt > r.width) {
            const float k = r.width / (l + rt);
            l *= k;
            rt *= k;
        }
        if (bt + tp > r.height) {
            const float k = r.height / (bt + tp);
            bt *= k;
            tp *= k;
        }
        const float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
        const float ys[4] = {r.y, r.y + bt, r.yMax() - tp, r.yMax()};
        // The uvs use the unshrunk borders, so a shrunk corner shows its whole picture squeezed,
        // not cropped.
        const float us[4] = {0, b.left / size.x, 1 - b.right / size.x, 1};
        const float vs[4] = {1, 1 - b.bottom / size.y, b.top / size.y, 0};  // v down
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix) {
                if (ix == 1 && iy == 1 && !fillCenter) continue;
                // ys climbs while vs falls, so the cell's top edge takes vs[iy + 1].
                p.Quad(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy + 1], us[ix + 1], vs[iy]);
            }
        return;
    }
    if (type != Type::Filled || amount >= 1.0f) {
        p.QuadAuto(r.x, r.y, r.xMax(), r.yMax());
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // The uvs follow from the position in the whole rect, so a half fill shows half of the
            // sprite, not all of it compressed.
            if (fillOrigin == 1)
                p.QuadAuto(r.xMax() - r.width * amount, r.y, r.xMax(), r.yMax());
            else
                p.QuadAuto(r.x, r.y, r.x + r.width * amount, r.yMax());
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1)
                p.QuadAuto(r.x, r.yMax() - r.height * amount, r.xMax(), r.yMax());
            else
                p.QuadAuto(r.x, r.y, r.xMax(), r.y + r.height * amount);
            break;
        case FillMethod::Radial360:
            Radial(p, r, amount, fillOrigin, fillClockwise);
            break;
    }
}

}  // namespace engine
