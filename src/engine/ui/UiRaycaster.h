#pragma once
#include <vector>

#include "engine/Vec2.h"

namespace engine {

class Scene;
class SceneObject;
class Graphic;

struct RaycastHit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
};

// Finds the graphics under a canvas point, topmost first, in the order they draw: a
// graphic counts when it is live, a raycast target, and its Raycast accepts the point;
// subtrees under a CanvasGroup that does not block raycasts are skipped, and so is what a
// RectMask clips away at that point. Transparent graphics are still hit (invisible hit areas).
class UiRaycaster {
public:
    static SceneObject* Raycast(Scene& scene, Vec2 canvasPoint);
    static void RaycastAll(Scene& scene, Vec2 canvasPoint, std::vector<RaycastHit>& hits);
};

}  // namespace engine
