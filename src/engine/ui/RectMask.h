#pragma once
#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

// Clips everything below its object to its rect (the canvas-space bounding box of the
// rect's corners, so a rotated mask clips to its bounds). Nested masks intersect. Pointer
// raycasts outside the mask miss what it clips.
class RectMask : public Cloneable<RectMask> {
public:
    // Extra room inside (positive) or outside (negative) the rect, canvas units.
    float padding = 0.0f;

    // The clip rectangle in canvas units.
    engine::Rect CanvasClipRect() const;
};

}  // namespace engine
