#pragma once
#include "engine/Component.h"

class BarRegion;

// The board's looks that follow the level: after every load it lays the faint grid of
// inset cells (one board_cell per cell) into the board background and paints the bars
// (hues that differ between neighbours, a mark per hue, the red bar in red). Lives on
// the board's object next to BarRegion.
class BoardLook : public engine::Cloneable<BoardLook> {
public:
    // Lays the grid and paints the bars of the level now on the board.
    void Refresh();
    // Cells in the grid now (tests).
    int GridCells() const { return gridSide_ * gridSide_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded() { Refresh(); }
    void LayGrid(int side, float cell);

    BarRegion* board_ = nullptr;
    int gridSide_ = 0;
    float gridCell_ = 0.0f;
};
