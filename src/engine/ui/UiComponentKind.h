#pragma once
#include "engine/Component.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectMask;
class Canvas;
class CachedLayer;

// What the drawing and raycasting walks need to know of a component, worked out once per
// dynamic type: a dynamic_cast per component and walk (type names compared as strings)
// was most of what a walk cost.
struct UiComponentKind {
    bool graphic = false;
    bool group = false;
    bool mask = false;
    bool canvas = false;
    bool layer = false;

    static const UiComponentKind& Of(const Component& component);
    // The casts, valid when the kind says so.
    static Graphic* AsGraphic(Component* c);
    static CanvasGroup* AsGroup(Component* c);
    static RectMask* AsMask(Component* c);
    static Canvas* AsCanvas(Component* c);
    static CachedLayer* AsLayer(Component* c);

private:
    static UiComponentKind Classify(const Component& component);
};

}  // namespace engine
