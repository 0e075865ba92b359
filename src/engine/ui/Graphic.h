#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/DrawList.h"

namespace engine {

// Everything that draws in the UI: a colour, a raycast flag, and the geometry it adds
// to the frame's draw list. `alpha` is the product of the CanvasGroup alphas above it.
// The draw-list builder has set the clip; Populate sets its texture and adds triangles
// in canvas units.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void Populate(DrawList& list, float alpha) = 0;
    // Hit test in canvas units; by default the rect.
    virtual bool Raycast(Vec2 canvasPoint) const;
    // The geometry must be built again (a text's mesh); cheap, built when next drawn.
    virtual void SetVerticesDirty() {}
    // The preferred size may have changed (layout groups read it).
    virtual void SetLayoutDirty() {}

protected:
    // The colour times the group alpha.
    Color Tinted(Color c, float alpha) const { return c.WithAlpha(c.a * alpha); }
};

}  // namespace engine
