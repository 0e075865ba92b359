#pragma once
#include "engine/ui/DrawList.h"

namespace engine {

class Scene;
class SceneObject;

// Walks the scene in draw order (top-level objects by Canvas sorting order, then sibling
// order; a parent before its children; later siblings on top), skipping inactive objects
// and disabled graphics, multiplying CanvasGroup alphas down the tree, and clipping
// below each RectMask (nested masks intersect; a subtree clipped to nothing is skipped).
// An object with an enabled CachedLayer adds the layer's picture instead of its subtree.
class DrawListBuilder {
public:
    static void Build(Scene& scene, DrawList& list);
    // One subtree, with the alpha and clip it inherits.
    static void BuildSubtree(SceneObject& object, DrawList& list, float alpha = 1.0f,
                             const Rect* clip = nullptr);
    // The top-level objects in drawing order (the raycaster walks them backwards).
    static void TopLevelOrder(Scene& scene, std::vector<SceneObject*>& out);
};

}  // namespace engine
