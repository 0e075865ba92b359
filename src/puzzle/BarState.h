#pragma once
#include <string>

#include "engine/Vec2.h"

// What the rules know of one bar: where it is, how big, which way it moves and how far it
// may go. Cells are (column from the left, row from the bottom); positions are whole
// numbers kept as floats, as the level reader gives them.
struct BarState {
    std::string key;            // "0" is the red bar
    bool isHorizontal = false;  // moves along x; a square bar is vertical
    int sizeH = 1;              // width in cells
    int sizeV = 1;              // height in cells
    engine::Vec2 pos{};         // bottom-left cell
    engine::Vec2 limit{};       // (lo, hi) along the bar's axis, from the board
    bool isRedBar = false;

    // Sets the size in cells and the axis that goes with it: wider than high moves along
    // x; anything else (a square too) along y.
    void SetSize(int w, int h) {
        sizeH = w;
        sizeV = h;
        isHorizontal = w > h;
    }
    // Size along the bar's axis.
    int AxisSize() const { return isHorizontal ? sizeH : sizeV; }
    // Low end along the axis (pos.x or pos.y).
    float AxisPos() const { return isHorizontal ? pos.x : pos.y; }
};
