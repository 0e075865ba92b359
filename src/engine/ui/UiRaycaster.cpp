/*
 * Collects the graphics under a canvas point by walking the scene's object trees in reverse
 * drawing order. RaycastAll clears the caller's list, then runs Visit over the top-level objects
 * from last to first, and Visit recurses into children before testing its own graphics. Raycast
 * takes the front hit, or null when there is none.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiComponentKind.h"

namespace engine {
namespace {

// Children are visited last to first and before the object's own graphics: the reverse of
// drawing, so hits come out topmost first.
void Visit(SceneObject& object, Vec2 p, std::vector<RaycastHit>& hits) {
    if (!object.ActiveSelf()) return;
    const auto& components = object.Components();
    bool clippedAway = false;
    bool hasGraphic = false;
    for (const auto& c : components) {
        const UiComponentKind& kind = UiComponentKind::Of(*c);
        hasGraphic = hasGraphic || kind.graphic;
        if (kind.group) {
            const CanvasGroup* g = UiComponentKind::AsGroup(c.get());
            // Leaves before children and own graphics are looked at, so the whole subtree gives no
            // hits.
            if (g->enabled() && !g->blocksRaycasts) return;
        } else if (kind.mask && !clippedAway) {
            const RectMask* m = UiComponentKind::AsMask(c.get());
            // A mask cuts off only the children; graphics on the mask's own object are still
            // tested below.
            if (m->enabled() && !m->CanvasClipRect().Contains(p)) clippedAway = true;
        }
    }
    if (!clippedAway)
        for (std::size_t i = object.ChildCount(); i-- > 0;) Visit(*object.Child(i), p, hits);
    if (!hasGraphic) return;
    // Backwards here too: with two graphics on one object, the later component is reported first.
    for (std::size_t i = components.size(); i-- > 0;) {
        if (!UiComponentKind::Of(*components[i]).graphic) continue;
        auto* g = UiComponentKind::AsGraphic(components[i].get());
        if (g->enabled() && g->raycastTarget && g->Raycast(p)) hits.push_back({&object, g});
    }
}

}  // namespace

void UiRaycaster::RaycastAll(Scene& scene, Vec2 canvasPoint, std::vector<RaycastHit>& hits) {
    hits.clear();
    std::vector<SceneObject*> order;
    DrawListBuilder::TopLevelOrder(scene, order);
    for (std::size_t i = order.size(); i-- > 0;) Visit(*order[i], canvasPoint, hits);
}

SceneObject* UiRaycaster::Raycast(Scene& scene, Vec2 canvasPoint) {
    std::vector<RaycastHit> hits;
    RaycastAll(scene, canvasPoint, hits);
    return hits.empty() ? nullptr : hits.front().object;
}

}  // namespace engine
