#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/DrawList.h"

namespace engine {

// Everything that draws in the UI: a colour, a raycast flag, and the geometry it adds
// to the frame's draw list. `alpha` is the product of the CanvasGroup alphas above it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void Populate(DrawList& list, float alpha) = 0;
    // Hit test in canvas units; by default the rect.
    virtual bool Raycast(Vec2 canvasPoint) const;
};

}  // namespace engine
