#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/BarState.h"

// A level document read onto a board: its side, its design move count and its bars as
// the rules see them. Every reader of a level (the board, the level previews, the tests
// and the benches) goes through Read, so every check of a level lives here.
struct LevelLayout {
    static constexpr int MAX_MATRIX_SIZE = 11;

    int matrixSize = 0;
    int designMove = 0;
    std::vector<BarState> bars;  // in level order; key "0" is the red bar (isRedBar set)

    // Throws LevelFormatError when "move" or "matrix" is no integer, the side is not
    // 1 to MAX_MATRIX_SIZE, or a bar leaves the board or overlaps another.
    static LevelLayout Read(const nlohmann::json& node);
    // The level file of that world and level (or the fallback level), read.
    static LevelLayout Load(int world, int level);
};
