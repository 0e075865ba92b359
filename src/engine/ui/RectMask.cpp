/*
 * Computes the upright box around the rect's corners and moves each side inwards by the padding.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace engine {

engine::Rect RectMask::CanvasClipRect() const {
    const auto corners = Rect().WorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    x0 += padding;
    y0 += padding;
    x1 -= padding;
    y1 -= padding;
    // Padding larger than half the box gives an empty clip: 100 wide with padding 60 would be -20,
    // and becomes 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
