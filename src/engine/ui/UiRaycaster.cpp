#include "engine/ui/UiRaycaster.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// Children are visited last to first and before the object's own graphics: the reverse of
// drawing, so hits come out topmost first.
void Visit(SceneObject& object, Vec2 p, std::vector<RaycastHit>& hits) {
    if (!object.ActiveSelf()) return;
    const auto& components = object.Components();
    for (const auto& c : components) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (g && g->enabled() && !g->blocksRaycasts) return;
    }
    bool clippedAway = false;
    for (const auto& c : components) {
        auto* m = dynamic_cast<RectMask*>(c.get());
        if (m && m->enabled() && !m->CanvasClipRect().Contains(p)) clippedAway = true;
    }
    if (!clippedAway)
        for (std::size_t i = object.ChildCount(); i-- > 0;) Visit(*object.Child(i), p, hits);
    for (std::size_t i = components.size(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(components[i].get());
        if (g && g->enabled() && g->raycastTarget && g->Raycast(p)) hits.push_back({&object, g});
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
