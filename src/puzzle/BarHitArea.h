#pragma once
#include "engine/ui/Graphic.h"

// The bar's rectangle as a pointer target that draws nothing: the bar's looks are
// children that may ease away from the rectangle (a settle after a drop), while the hit
// area stays on the cells the rules say.
class BarHitArea : public engine::Cloneable<BarHitArea, engine::Graphic> {
public:
    void Populate(engine::DrawList&, float) override {}
};
