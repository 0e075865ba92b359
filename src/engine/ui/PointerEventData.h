#pragma once
#include "engine/Vec2.h"

namespace engine {

class SceneObject;

// What a pointer handler is told. Positions are canvas units (y up).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};                               // now
    Vec2 delta{};                                  // since the pointer's previous event
    Vec2 pressPosition{};                          // where the current press began
    SceneObject* pointerCurrentRaycast = nullptr;  // topmost raycast target under the pointer
    SceneObject* pointerEnter = nullptr;           // the object of the handler the pointer is over
    SceneObject* pointerPress = nullptr;           // the object of the handler that got the down
    SceneObject* pointerDrag = nullptr;            // the object of the handler that gets the drag
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace engine
