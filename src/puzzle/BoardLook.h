#pragma once
#include "engine/Component.h"

class BarRegion;

// The board's looks that follow the level: after every load it sets the faint grid of
// inset cells (BoardGrid on the board background) to the level's side and paints the bars
// (hues that differ between neighbours, a mark per hue, the red bar in red). Lives on
// the board's object next to BarRegion.
class BoardLook : public engine::Cloneable<BoardLook> {
public:
    // Lays the grid and paints the bars of the level now on the board.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded() { Refresh(); }
    void LayGrid(int side, float cell);

    BarRegion* board_ = nullptr;
};
