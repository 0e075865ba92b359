/*
 * Draws the whole grid in one pass, as side x side textured quads laid from the rect's lower-left
 * corner, and draws nothing while side or cell is not positive.
 */
#include "puzzle/BoardGrid.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"

using engine::Vec2;

BoardGrid::BoardGrid() {
    raycastTarget = false;
}

void BoardGrid::Populate(engine::DrawList& list, float alpha) {
    if (side <= 0 || !(cell > 0)) return;
    const engine::Affine& m = Rect().localToWorld();
    const engine::Rect r = Rect().rect();
    engine::Color c = Tinted(color, alpha);
    engine::TextureId texture = 0;
    if (sprite) {
        // The picture is requested at the size one cell covers in real pixels, rounded up, so it
        // follows the board's scale.
        const float px = m.ApplyVector({cell, 0}).Length() * engine::UiSystem::PixelScale();
        const float py = m.ApplyVector({0, cell}).Length() * engine::UiSystem::PixelScale();
        const engine::Sprite::Texture* t =
            sprite->TextureFor(static_cast<int>(std::ceil(px)), static_cast<int>(std::ceil(py)));
        if (t) texture = t->id;
    }
    // Without a texture the squares would be solid, so their alpha drops to a twentieth: 1.0
    // becomes 0.05.
    if (!texture) c = c.WithAlpha(c.a * 0.05f);
    list.SetTexture(texture);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float x0 = r.x + cell * static_cast<float>(x), y0 = r.y + cell * static_cast<float>(y);
            const float x1 = x0 + cell, y1 = y0 + cell;
            // The texture's v runs downwards, so the lower corners take v = 1 and the picture
            // stands upright.
            list.AddQuad(
                engine::Vertex{m.Apply({x0, y0}), c, {0, 1}}, engine::Vertex{m.Apply({x0, y1}), c, {0, 0}},
                engine::Vertex{m.Apply({x1, y1}), c, {1, 0}}, engine::Vertex{m.Apply({x1, y0}), c, {1, 1}});
        }
    }
}
