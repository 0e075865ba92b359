/*
 * Default hit test: the whole rect counts, whatever Populate draws.
 */
#include "engine/ui/Graphic.h"

#include "engine/SceneObject.h"

namespace engine {

bool Graphic::Raycast(Vec2 canvasPoint) const {
    return Rect().ContainsCanvasPoint(canvasPoint);
}

}  // namespace engine
