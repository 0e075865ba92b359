/*
 * Combines the groups above an object by walking its parents up to the root; the three queries
 * differ only in how they fold the values.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace engine {
namespace {
template <class F>
void ForGroups(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            visit(*g);
            // Stops after visiting this group, so its own values still count.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1.0f;
    // Clamping each factor keeps one group from brightening another: 0.5 under 2.0 stays 0.5.
    ForGroups(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::IsInteractable(const SceneObject& object) {
    bool yes = true;
    ForGroups(object, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
    return yes;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& object) {
    bool yes = true;
    ForGroups(object, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
    return yes;
}

}  // namespace engine
