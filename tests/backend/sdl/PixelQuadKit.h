#pragma once
// Quads placed in target pixels (y down), as the drawing tests of the SDL device place
// them, and their quads in a draw list whose canvas units are the target's pixels (y up).
#include <SDL2/SDL.h>

#include <cmath>

#include "engine/ui/DrawList.h"

namespace pixelquad {

struct Quad {
    int texture = -1;  // index into the test's textures, -1: plain colour
    SDL_Rect src{};    // texels of the texture
    SDL_FRect dst{};
    SDL_Color colour{255, 255, 255, 255};
    bool clipped = false;
    SDL_Rect clip{};
    float turn = 0;  // radians about its centre; turned, it goes as triangles
};

// Adds `q` to `list` for a target `height` pixels tall, drawn from `texture` of `size`
// texels (0 and nothing for a plain colour).
inline void Add(engine::DrawList& list, const Quad& q, engine::TextureId texture, SDL_Point size,
                int height) {
    const float h = static_cast<float>(height);
    const engine::Rect clip{static_cast<float>(q.clip.x), h - static_cast<float>(q.clip.y + q.clip.h),
                            static_cast<float>(q.clip.w), static_cast<float>(q.clip.h)};
    list.SetState(texture, q.clipped ? &clip : nullptr);
    const engine::Color c = engine::Color::FromBytes(q.colour.r, q.colour.g, q.colour.b, q.colour.a);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        u0 = static_cast<float>(q.src.x) / static_cast<float>(size.x);
        v0 = static_cast<float>(q.src.y) / static_cast<float>(size.y);
        u1 = static_cast<float>(q.src.x + q.src.w) / static_cast<float>(size.x);
        v1 = static_cast<float>(q.src.y + q.src.h) / static_cast<float>(size.y);
    }
    const float x0 = q.dst.x, x1 = q.dst.x + q.dst.w;
    if (q.turn == 0) {
        const float yTop = h - q.dst.y, yBottom = yTop - q.dst.h;
        list.AddQuad({{x0, yBottom}, c, {u0, v1}}, {{x0, yTop}, c, {u0, v0}}, {{x1, yTop}, c, {u1, v0}},
                     {{x1, yBottom}, c, {u1, v1}});
        return;
    }
    const float cx = q.dst.x + q.dst.w / 2, cy = q.dst.y + q.dst.h / 2;
    auto corner = [&](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        const float px = cx + dx * std::cos(q.turn) - dy * std::sin(q.turn);
        const float py = cy + dx * std::sin(q.turn) + dy * std::cos(q.turn);
        return engine::Vec2{px, h - py};
    };
    const float y0 = q.dst.y, y1 = q.dst.y + q.dst.h;
    list.AddQuad({corner(x0, y1), c, {u0, v1}}, {corner(x0, y0), c, {u0, v0}}, {corner(x1, y0), c, {u1, v0}},
                 {corner(x1, y1), c, {u1, v1}});
}

}  // namespace pixelquad
