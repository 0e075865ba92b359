/*
 * Draws a vertical two-colour gradient as stacked flat quads. Populate measures how many target
 * pixels the rect's height covers, BandsFor turns that count into runs of equally coloured rows,
 * and Populate emits one quad per run. The runs are cached without tint or alpha, so changing
 * those rebuilds nothing.
 */
#include "engine/ui/VerticalGradient.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A channel as the renderer will store it, and back: rows are merged on what they show.
float Quantised(float v) {
    return std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

}  // namespace

const std::vector<VerticalGradient::Band>& VerticalGradient::BandsFor(int pixelRows) {
    // Populate asks for at least one row, so the initial count of 0 never matches and the first
    // call builds the bands.
    if (pixelRows == bandRows_ && top == bandTop_ && bottom == bandBottom_) return bands_;
    bandRows_ = pixelRows;
    bandTop_ = top;
    bandBottom_ = bottom;
    bands_.clear();
    for (int row = 0; row < pixelRows; ++row) {
        // Dividing by one less than the count puts the end rows exactly on both colours: 3 rows
        // give 0, 0.5 and 1. A single row takes `top`, avoiding 0/0.
        const float t = pixelRows > 1 ? static_cast<float>(row) / static_cast<float>(pixelRows - 1) : 0;
        const Color mixed = Color::Lerp(top, bottom, t);
        const Color c{Quantised(mixed.r), Quantised(mixed.g), Quantised(mixed.b), Quantised(mixed.a)};
        if (!bands_.empty() && bands_.back().color == c)
            ++bands_.back().rows;
        else
            bands_.push_back({row, 1, c});
    }
    return bands_;
}

void VerticalGradient::Populate(DrawList& list, float alpha) {
    const engine::Rect r = Rect().rect();
    if (!(r.width > 0) || !(r.height > 0)) return;
    const Affine& m = Rect().localToWorld();
    const float py = m.ApplyVector({0, 1}).Length() * UiSystem::PixelScale();
    if (!(py > 0)) return;
    const int rows = std::clamp(static_cast<int>(std::lround(r.height * py)), 1, 1 << 14);
    const float rowHeight = r.height / static_cast<float>(rows);
    list.SetTexture(0);
    for (const Band& b : BandsFor(rows)) {
        // Band edges fall on whole rows, so neighbours share them exactly.
        const float y1 = r.yMax() - static_cast<float>(b.firstRow) * rowHeight;
        // The last band ends on the rect's own edge, so rounding in rowHeight leaves no sliver.
        const float y0 = b.firstRow + b.rows == rows ? r.y : y1 - static_cast<float>(b.rows) * rowHeight;
        const Color c = Tinted(b.color * color, alpha);
        list.AddQuad(Vertex{m.Apply({r.x, y0}), c, {}}, Vertex{m.Apply({r.x, y1}), c, {}},
                     Vertex{m.Apply({r.xMax(), y1}), c, {}}, Vertex{m.Apply({r.xMax(), y0}), c, {}});
    }
}

}  // namespace engine
