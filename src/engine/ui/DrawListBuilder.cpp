/*
 * Flattens a tree of scene objects into a DrawList with one recursive walk, Visit, which carries
 * the inherited alpha and clip down to the children. Build starts the walk at each top-level
 * object in canvas order, BuildSubtree at one object with values its caller hands in. Both reset
 * the clip at the end, so whatever is added to the list afterwards starts unclipped. For a cached
 * layer the walk also runs into a scratch list, which the layer receives along with the real one.
 */
#include "engine/ui/DrawListBuilder.h"

#include <algorithm>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiComponentKind.h"

namespace engine {
namespace {

// Rects that don't overlap give a zero size, not a negative one: x spans 0 to 10 and 20 to 30 give
// x0 = 20, x1 = 10 and width 0. Visit tests for that zero.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(SceneObject& object, DrawList& list, float alpha, const Rect* clip, bool layers);

// What a cached layer's subtree draws, unclipped; the layers below it draw directly.
DrawList& LayerContent(SceneObject& object, float alpha) {
    // One list serves all calls, so the returned reference holds its content only until the next
    // call.
    static DrawList content;  // kept: no allocation per frame; layers never nest
    content.Clear();
    Visit(object, content, alpha, nullptr, false);
    content.SetClip(nullptr);
    return content;
}

void Visit(SceneObject& object, DrawList& list, float alpha, const Rect* clip, bool layers) {
    if (!object.ActiveSelf()) return;
    const auto& components = object.Components();
    const float inherited = alpha;
    // Groups first: a group's alpha applies to the graphics on its own object too.
    bool drawsOrMasks = false;
    CachedLayer* layer = nullptr;
    for (const auto& c : components) {
        const UiComponentKind& kind = UiComponentKind::Of(*c);
        drawsOrMasks = drawsOrMasks || kind.graphic || kind.mask;
        if (kind.layer && layers && c->enabled()) layer = UiComponentKind::AsLayer(c.get());
        if (!kind.group) continue;
        const CanvasGroup* g = UiComponentKind::AsGroup(c.get());
        if (!g->enabled()) continue;
        const float a = std::clamp(g->alpha, 0.0f, 1.0f);
        // Groups on one object combine in component order: 0.5 inherited and a group of 0.5 give
        // 0.25, while a group that ignores its parents starts again from its own alpha.
        alpha = g->ignoreParentGroups ? a : alpha * a;
    }
    if (alpha <= 0.0f) return;
    // A picture holds its own groups' alpha; a fading parent's would change it every frame.
    if (layer && inherited >= 1.0f) {
        // Its own object again, with layers off (the groups are applied afresh).
        if (layer->Populate(LayerContent(object, inherited), list, clip)) return;
    }
    // Reached with a layer too, when its Populate returns false: the subtree is then drawn
    // directly. The children get a pointer to childClip, so it must live in this call until the
    // loop below ends.
    Rect childClip{};
    const Rect* below = clip;
    if (drawsOrMasks) {
        for (const auto& c : components) {
            Component* comp = c.get();
            const UiComponentKind& kind = UiComponentKind::Of(*comp);
            if (!(kind.graphic || kind.mask) || !comp->enabled()) continue;
            if (kind.graphic) {
                // The incoming clip, not `below`: a mask on the same object clips the children and
                // leaves its own graphics whole.
                list.SetClip(clip);
                UiComponentKind::AsGraphic(comp)->Populate(list, alpha);
            } else {
                const Rect maskRect = UiComponentKind::AsMask(comp)->CanvasClipRect();
                // A second mask on the object narrows the first one's result.
                childClip = below ? Intersect(*below, maskRect) : maskRect;
                below = &childClip;
            }
        }
    }
    // A null clip means unclipped, so it must not be taken for an empty one.
    if (below && (below->width <= 0 || below->height <= 0)) return;
    const std::size_t n = object.ChildCount();
    for (std::size_t i = 0; i < n; ++i) Visit(*object.Child(i), list, alpha, below, layers);
}

int SortingOrder(const SceneObject& o) {
    // The first canvas found decides, even when disabled: it then counts as 0 and later ones
    // aren't looked at.
    for (const auto& c : o.Components()) {
        if (!UiComponentKind::Of(*c).canvas) continue;
        const Canvas* canvas = UiComponentKind::AsCanvas(c.get());
        return canvas->enabled() ? canvas->sortingOrder : 0;
    }
    return 0;
}

}  // namespace

void DrawListBuilder::TopLevelOrder(Scene& scene, std::vector<SceneObject*>& out) {
    out.clear();
    SceneObject& root = scene.Root();
    bool sorted = true;
    int last = 0;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        SceneObject* o = root.Child(i);
        const int order = SortingOrder(*o);
        // Orders 0, 0, 5 need no sort; 0, 5, 2 do. The sort is stable, so equal orders keep their
        // sibling order.
        if (i > 0 && order < last) sorted = false;
        last = order;
        out.push_back(o);
    }
    if (!sorted)
        std::stable_sort(out.begin(), out.end(),
                         [](SceneObject* a, SceneObject* b) { return SortingOrder(*a) < SortingOrder(*b); });
}

void DrawListBuilder::Build(Scene& scene, DrawList& list) {
    list.Clear();
    static std::vector<SceneObject*> order;  // kept: no allocation per frame
    TopLevelOrder(scene, order);
    for (SceneObject* o : order) Visit(*o, list, 1.0f, nullptr, true);
    list.SetClip(nullptr);
}

void DrawListBuilder::BuildSubtree(SceneObject& object, DrawList& list, float alpha, const Rect* clip) {
    Visit(object, list, alpha, clip, true);
    list.SetClip(nullptr);
}

}  // namespace engine
