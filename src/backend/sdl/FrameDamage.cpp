/*
 * Turns the draw lists of two frames into comparable items and reduces their differences to a few
 * pixel rects. Describe converts a list to pixels, reads six indices at a time as an upright rect
 * through AsRect, and falls back to single triangles. Compare aligns two such results and hands
 * the bounds of what does not match to Add, which keeps the rect list short. Item order is drawing
 * order, and the alignment relies on it. Describe overwrites the object's vertex and index buffers
 * on each call, so one object cannot serve two calls at once; the other methods are static and
 * hold no state.
 */
#include "backend/sdl/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace backend {
namespace {
// The clamp comes first so an out-of-range channel cannot wrap in the cast. Rounding is to
// nearest: 0.5 becomes 127.5, then 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool Same(const SDL_Color& x, const SDL_Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// The exact bit pattern, so the smallest change of a float changes the key. 0.0 and -0.0 count as
// different, which costs at most a needless redraw.
std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

std::uint32_t Packed(const SDL_Color& c) {
    return std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16 | std::uint32_t{c.a} << 24;
}

long long AreaOf(const SDL_Rect& r) {
    // Widened before multiplying, so the product is not limited to the range of int.
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u{};
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Merging costs the pixels the union adds; a separate rect costs another walk of the list.
constexpr long long kMergeSlack = 4096;

// Overlapping rects must merge, or Area would count shared pixels twice. Otherwise the waste must
// be small, or at most a quarter of both areas together: two 200x200 rects 40 pixels apart waste
// 8000 of 80000 and merge; 200 apart they waste 40000 and stay separate.
bool WorthMerging(const SDL_Rect& a, const SDL_Rect& b) {
    if (SDL_HasIntersection(&a, &b)) return true;
    const long long waste = AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b);
    return waste <= kMergeSlack || waste * 4 <= AreaOf(a) + AreaOf(b);
}

// How far ahead the alignment looks for an item again after a difference: far enough
// for a text whose length changed or a few items shown or hidden.
constexpr std::size_t kLookAhead = 48;
}  // namespace

void FrameDamage::ToPixels(const engine::DrawList& list, const engine::CanvasTransform& transform,
                           std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const auto& verts = list.Vertices();
    vertices.resize(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const engine::Vertex& v = verts[i];
        const engine::Vec2 p = transform.ToPixels(v.position);
        vertices[i] = SDL_Vertex{{p.x, p.y},
                                 {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                                 {v.uv.x, v.uv.y}};
    }
    indices.assign(list.Indices().begin(), list.Indices().end());
}

SDL_Rect FrameDamage::Snapped(float left, float top, float right, float bottom) {
    const int l = static_cast<int>(std::lround(left)), t = static_cast<int>(std::lround(top));
    // The size is the difference of the rounded edges, not the rounded size: 10.4 to 20.6 gives 10
    // to 21, width 11, and a neighbour starting at 20.6 starts at 21. It can be zero, as for 10.1
    // to 10.4.
    return {l, t, static_cast<int>(std::lround(right)) - l, static_cast<int>(std::lround(bottom)) - t};
}

bool FrameDamage::ClipPixels(const engine::CanvasTransform& transform, const engine::Rect& clip,
                             SDL_Rect& out) {
    const engine::Rect px = transform.ToPixelRect(clip);
    const int x0 = static_cast<int>(std::floor(px.x)), y0 = static_cast<int>(std::floor(px.y));
    // The near edges round down and the far edges up, so partly covered pixels count. The 0.01
    // absorbs float error: a far edge at 20.004 ends at 20 instead of taking in one more column.
    const int x1 = static_cast<int>(std::ceil(px.x + px.width - 0.01f));
    const int y1 = static_cast<int>(std::ceil(px.y + px.height - 0.01f));
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// On false, out may be partly written, so it may be read only after true.
bool FrameDamage::AsRect(const int* q, const std::vector<SDL_Vertex>& vertices, const TextureInfo* t,
                         RectDraw& out) {
    const int a = q[0];
    // Only the index pattern a, a+1, a+2, a, a+2, a+3 counts as a quad. Any other six indices go
    // as triangles, even if they cover an upright rect.
    if (q[1] != a + 1 || q[2] != a + 2 || q[3] != a || q[4] != a + 2 || q[5] != a + 3) return false;
    if (a < 0 || static_cast<std::size_t>(a) + 3 >= vertices.size()) return false;
    // Corners as AddQuad makes them: lower-left, upper-left, upper-right, lower-right.
    const SDL_Vertex& ll = vertices[static_cast<std::size_t>(a)];
    const SDL_Vertex& ul = vertices[static_cast<std::size_t>(a) + 1];
    const SDL_Vertex& ur = vertices[static_cast<std::size_t>(a) + 2];
    const SDL_Vertex& lr = vertices[static_cast<std::size_t>(a) + 3];
    if (ll.position.x != ul.position.x || ur.position.x != lr.position.x || ul.position.y != ur.position.y ||
        ll.position.y != lr.position.y || !(ur.position.x > ul.position.x) ||
        !(ll.position.y > ul.position.y))
        return false;
    // RectDraw carries one colour, so a gradient has to stay as triangles.
    if (!Same(ll.color, ul.color) || !Same(ll.color, ur.color) || !Same(ll.color, lr.color)) return false;
    out.dst = Snapped(ul.position.x, ul.position.y, ur.position.x, ll.position.y);
    out.colour = ll.color;
    if (!t) {
        // A hairline fill still shows as one pixel.
        out.dst.w = std::max(out.dst.w, 1);
        out.dst.h = std::max(out.dst.h, 1);
        out.src = {};
        out.shows = out.colour.a != 0;
        return true;
    }
    const float u0 = ul.tex_coord.x, v0 = ul.tex_coord.y, u1 = lr.tex_coord.x, v1 = lr.tex_coord.y;
    if (ll.tex_coord.x != u0 || ur.tex_coord.x != u1 || ur.tex_coord.y != v0 || ll.tex_coord.y != v1 ||
        !(u1 > u0) || !(v1 > v0))
        return false;  // mirrored or sheared: the triangles handle it
    const int sx = static_cast<int>(std::lround(u0 * static_cast<float>(t->width)));
    const int sy = static_cast<int>(std::lround(v0 * static_cast<float>(t->height)));
    out.src = {sx, sy, static_cast<int>(std::lround(u1 * static_cast<float>(t->width))) - sx,
               static_cast<int>(std::lround(v1 * static_cast<float>(t->height))) - sy};
    // A narrow source can round to nothing: on a texture 64 wide, u from 0.1 to 0.101 rounds to
    // texel 6 at both ends.
    if (out.src.w <= 0 || out.src.h <= 0) return false;
    // A textured rect that snaps to zero size still returns true, so Describe skips all six
    // indices and does not retry them as triangles.
    out.shows = out.colour.a != 0 && out.dst.w > 0 && out.dst.h > 0;
    return true;
}

void FrameDamage::Describe(const engine::DrawList& list, const engine::CanvasTransform& transform,
                           const Textures& textures, std::vector<Item>& out) {
    out.clear();
    ToPixels(list, transform, vertices_, indices_);
    const SDL_Rect target{0, 0, transform.pixelWidth, transform.pixelHeight};
    for (const engine::DrawCommand& c : list.Commands()) {
        if (c.indexCount == 0) continue;
        SDL_Rect clip = target;
        if (c.clipped) {
            SDL_Rect r{};
            if (!ClipPixels(transform, c.clip, r) || !SDL_IntersectRect(&r, &target, &clip)) continue;
        }
        TextureInfo info;
        if (c.texture) {
            info = textures(c.texture);
            if (!info.found) continue;  // the device leaves it out too
        }
        const TextureInfo* tex = c.texture ? &info : nullptr;
        // One item is reused for the whole command: slots 1 to 6 are set once here, while slot 0
        // and slots 7 to 21 are rewritten for each rect or triangle.
        Item item;
        item.key[1] = c.texture;
        // With the version in the key, an updated texture makes its items differ even when nothing
        // has moved.
        item.key[2] = info.version;
        item.key[3] = static_cast<std::uint32_t>(clip.x);
        item.key[4] = static_cast<std::uint32_t>(clip.y);
        item.key[5] = static_cast<std::uint32_t>(clip.w);
        item.key[6] = static_cast<std::uint32_t>(clip.h);
        auto add = [&](const SDL_Rect& bounds) {
            // What falls wholly outside the clip is dropped here, which keeps the bounds of stored
            // items non-empty.
            if (SDL_IntersectRect(&bounds, &clip, &item.bounds)) out.push_back(item);
        };
        const std::uint32_t end = c.firstIndex + c.indexCount;
        for (std::uint32_t i = c.firstIndex; i < end;) {
            RectDraw r;
            if (i + 6 <= end && AsRect(indices_.data() + i, vertices_, tex, r)) {
                i += 6;
                if (!r.shows) continue;
                // A rect fills slots 7 to 15 only. Corners left by an earlier triangle in 16 to 21
                // would make equal rects compare as different.
                std::fill(item.key.begin() + 7, item.key.end(), 0u);
                item.key[0] = 1;
                const int fields[8] = {r.dst.x, r.dst.y, r.dst.w, r.dst.h,
                                       r.src.x, r.src.y, r.src.w, r.src.h};
                for (int k = 0; k < 8; ++k) item.key[7 + k] = static_cast<std::uint32_t>(fields[k]);
                item.key[15] = Packed(r.colour);
                add(r.dst);
                continue;
            }
            // One or two indices left over at the end form no triangle and are ignored.
            if (i + 3 > end) break;
            // A triangle: its exact corners; its bounds a pixel wider than they reach.
            item.key[0] = 2;
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                const int v = indices_[i + k];
                if (v < 0 || static_cast<std::size_t>(v) >= vertices_.size()) {
                    valid = false;
                    break;
                }
                const SDL_Vertex& p = vertices_[static_cast<std::size_t>(v)];
                item.key[7 + k * 5] = Bits(p.position.x);
                item.key[8 + k * 5] = Bits(p.position.y);
                item.key[9 + k * 5] = Bits(p.tex_coord.x);
                item.key[10 + k * 5] = Bits(p.tex_coord.y);
                item.key[11 + k * 5] = Packed(p.color);
                x0 = std::min(x0, p.position.x);
                y0 = std::min(y0, p.position.y);
                x1 = std::max(x1, p.position.x);
                y1 = std::max(y1, p.position.y);
            }
            i += 3;
            // The bounds start inverted, so corners that are all NaN leave them inverted and the
            // triangle is dropped. Zero width or height passes.
            if (!valid || !(x1 >= x0) || !(y1 >= y0)) continue;
            // Far outside the target it draws nothing here; the clip keeps the ints sane.
            x0 = std::clamp(x0, -1.0f, static_cast<float>(target.w) + 1);
            x1 = std::clamp(x1, -1.0f, static_cast<float>(target.w) + 1);
            y0 = std::clamp(y0, -1.0f, static_cast<float>(target.h) + 1);
            y1 = std::clamp(y1, -1.0f, static_cast<float>(target.h) + 1);
            // With a target 720 wide, a triangle from 900 to 950 is clamped to 721 on both sides
            // and gets columns 720 and 721, which miss the clip.
            const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
            add({l, t, static_cast<int>(std::ceil(x1)) + 1 - l, static_cast<int>(std::ceil(y1)) + 1 - t});
        }
    }
}

std::vector<SDL_Rect> FrameDamage::Compare(const std::vector<Item>& before, const std::vector<Item>& after) {
    std::vector<SDL_Rect> rects;
    const std::size_t n = before.size(), m = after.size();
    std::size_t head = 0;
    while (head < n && head < m && before[head] == after[head]) ++head;
    // The tail stops short of the head so no item is matched twice: for A A against A, the head
    // takes one A and the other becomes damage.
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && before[n - 1 - tail] == after[m - 1 - tail]) ++tail;
    // In between, equal items are matched in order as they come; what matches nothing
    // nearby is damage, old and new alike.
    std::size_t i = head, j = head;
    const std::size_t iEnd = n - tail, jEnd = m - tail;
    // For P Q R against Q S R the tail takes R. Q is found one step ahead, so P is damage; Q then
    // matches, and S is left for the last loop. Of two items that swap places, one fails to match,
    // so a changed drawing order is damage too.
    while (i < iEnd && j < jEnd) {
        if (before[i] == after[j]) {
            ++i;
            ++j;
            continue;
        }
        bool resynced = false;
        // The nearest match wins; at equal distance, dropping old items is tried before skipping
        // new ones.
        for (std::size_t d = 1; d <= kLookAhead && !resynced; ++d) {
            if (i + d < iEnd && before[i + d] == after[j]) {
                for (std::size_t k = i; k < i + d; ++k) Add(rects, before[k].bounds);
                i += d;
                resynced = true;
            } else if (j + d < jEnd && before[i] == after[j + d]) {
                for (std::size_t k = j; k < j + d; ++k) Add(rects, after[k].bounds);
                j += d;
                resynced = true;
            }
        }
        if (resynced) continue;
        // No match nearby: both sides advance, so the loop always ends.
        Add(rects, before[i++].bounds);
        Add(rects, after[j++].bounds);
    }
    for (; i < iEnd; ++i) Add(rects, before[i].bounds);
    for (; j < jEnd; ++j) Add(rects, after[j].bounds);
    return rects;
}

// In a list built only through Add, no two rects overlap or are worth merging.
void FrameDamage::Add(std::vector<SDL_Rect>& rects, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Rect grown = r;
    for (std::size_t k = 0; k < rects.size();) {
        if (WorthMerging(rects[k], grown)) {
            grown = Union(rects[k], grown);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
            k = 0;  // the larger rect may now reach others
        } else {
            ++k;
        }
    }
    rects.push_back(grown);
    while (rects.size() > kMaxRects) {
        std::size_t best = 0, other = 1;
        // Pairs still in the list waste more than kMergeSlack, so -1 can stand for no pair yet.
        long long leastWaste = -1;
        for (std::size_t a = 0; a < rects.size(); ++a)
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const long long waste =
                    AreaOf(Union(rects[a], rects[b])) - AreaOf(rects[a]) - AreaOf(rects[b]);
                if (leastWaste < 0 || waste < leastWaste) {
                    leastWaste = waste;
                    best = a;
                    other = b;
                }
            }
        const SDL_Rect merged = Union(rects[best], rects[other]);
        // other is greater than best, so erasing it first leaves best pointing at the right rect.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(other));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best));
        // The union may now reach other rects, so it goes through Add again. Two rects leave for
        // each one added, so the recursion ends.
        Add(rects, merged);
    }
}

// Equals the number of distinct pixels only while the rects do not overlap, as Add ensures.
long long FrameDamage::Area(const std::vector<SDL_Rect>& rects) {
    long long area = 0;
    for (const SDL_Rect& r : rects) area += AreaOf(r);
    return area;
}

}  // namespace backend
