#pragma once
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// Fills its rect from `top` to `bottom` (`color` tints both), one plain quad per run of
// pixel rows that share a colour at the size it is drawn: a renderer draws it as a few
// fills, with no texture to sample or stretch, the same in every renderer.
class VerticalGradient : public Cloneable<VerticalGradient, Graphic> {
public:
    Color top = Color::White();
    Color bottom = Color::Black();

    void Populate(DrawList& list, float alpha) override;

private:
    struct Band {
        int firstRow = 0, rows = 0;
        Color color;
    };
    // The rows' colours at `pixelRows` rows, equal neighbours merged (kept while they hold).
    const std::vector<Band>& BandsFor(int pixelRows);

    std::vector<Band> bands_;
    int bandRows_ = 0;
    Color bandTop_, bandBottom_;
};

}  // namespace engine
