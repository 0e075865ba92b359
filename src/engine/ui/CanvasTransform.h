#pragma once
#include "engine/RectTransform.h"
#include "engine/Vec2.h"

namespace engine {

// The one map between canvas units (y up, origin lower-left) and target pixels (y down,
// origin upper-left): pixel = offset + canvas * scale, with y flipped about the target.
struct CanvasTransform {
    float scale = 1.0f;
    Vec2 offset{};         // pixels from the target's lower-left to the canvas's lower-left
    int pixelWidth = 720;  // the target
    int pixelHeight = 1280;

    Vec2 ToPixels(Vec2 canvas) const {
        return {offset.x + canvas.x * scale, static_cast<float>(pixelHeight) - (offset.y + canvas.y * scale)};
    }
    Vec2 ToCanvas(Vec2 pixel) const {
        const float s = scale > 0 ? scale : 1.0f;
        return {(pixel.x - offset.x) / s, (static_cast<float>(pixelHeight) - pixel.y - offset.y) / s};
    }
    // A canvas rect as a pixel rect (x, y of its upper-left corner, y down).
    Rect ToPixelRect(const Rect& canvas) const {
        const Vec2 ul = ToPixels({canvas.x, canvas.yMax()});
        return {ul.x, ul.y, canvas.width * scale, canvas.height * scale};
    }
};

}  // namespace engine
