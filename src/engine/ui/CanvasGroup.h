#pragma once
#include "engine/Component.h"

namespace engine {

class SceneObject;

// Fades and gates a whole subtree: `alpha` multiplies down the tree into every graphic;
// with `blocksRaycasts` false nothing below is hit by pointer raycasts; `interactable`
// false tells widgets below to ignore input. A group with `ignoreParentGroups` starts
// afresh: the groups above it no longer count for its subtree. A disabled group counts
// for nothing.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups from `object` up to the root say (an object's own group included).
    static float EffectiveAlpha(const SceneObject& object);
    static bool IsInteractable(const SceneObject& object);
    static bool BlocksRaycasts(const SceneObject& object);
};

}  // namespace engine
