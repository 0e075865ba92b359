/*
 * Turns a level's JSON into a checked board. The two integers are read first because the side
 * bounds each later test; every bar is then checked against the edges and against a grid of the
 * cells already claimed. The first fault throws, so a caller gets a whole layout or none. Load
 * puts finding and parsing the file in front of Read.
 */
#include "puzzle/LevelLayout.h"

#include <string>
#include <utility>
#include <vector>

#include "puzzle/levelfile/GameUtils.h"
#include "puzzle/levelfile/LevelFormatError.h"

LevelLayout LevelLayout::Read(const nlohmann::json& node) {
    LevelLayout layout;
    layout.designMove = GameUtils::ReadInt(node, "move");
    layout.matrixSize = GameUtils::ReadInt(node, "matrix");
    if (layout.matrixSize < 1 || layout.matrixSize > MAX_MATRIX_SIZE)
        throw LevelFormatError("\"matrix\" " + std::to_string(layout.matrixSize) +
                               " is not a board side from 1 to " + std::to_string(MAX_MATRIX_SIZE));

    // A bar off the board or over another cannot be played: the level is refused whole
    // rather than shown half-playable.
    const int side = layout.matrixSize;
    // One slot per cell, indexed y * side + x: on a side of 6, cell (2, 3) is slot 20. A slot
    // points at the key of the bar holding it; those keys live in the list that the loop below
    // keeps alive until it ends.
    std::vector<const std::string*> owner(static_cast<std::size_t>(side * side), nullptr);
    for (const GameUtils::BarInfo& info : GameUtils::GetBars(node)) {
        const int x = static_cast<int>(info.pos.x);
        const int y = static_cast<int>(info.pos.y);
        const int w = static_cast<int>(info.size.x);
        const int h = static_cast<int>(info.size.y);
        // x + w is the column just past the bar: on a side of 6, x 4 with w 2 gives 6 and fits, x
        // 5 gives 7 and is refused. This test must stay ahead of the owner lookup, which it keeps
        // in range.
        if (x < 0 || y < 0 || x + w > side || y + h > side)
            throw LevelFormatError("bar \"" + info.key + "\" at (" + std::to_string(x) + ", " +
                                   std::to_string(y) + "), " + std::to_string(w) + " x " + std::to_string(h) +
                                   ", leaves the " + std::to_string(side) + " x " + std::to_string(side) +
                                   " board");
        // Claims the whole bounding box, so a key whose cells lie apart also takes the gaps
        // between them, and another bar in such a gap counts as an overlap.
        for (int cy = y; cy < y + h; ++cy)
            for (int cx = x; cx < x + w; ++cx) {
                const std::string*& cell = owner[static_cast<std::size_t>(cy * side + cx)];
                if (cell)
                    throw LevelFormatError("bars \"" + *cell + "\" and \"" + info.key + "\" overlap at (" +
                                           std::to_string(cx) + ", " + std::to_string(cy) + ")");
                cell = &info.key;
            }
        BarState bar;
        bar.key = info.key;
        bar.pos = {static_cast<float>(x), static_cast<float>(y)};
        bar.SetSize(w, h);
        bar.isRedBar = info.key == "0";
        layout.bars.push_back(std::move(bar));
    }
    return layout;
}

LevelLayout LevelLayout::Load(int world, int level) {
    return Read(GameUtils::LoadLevelJson(world, level));
}
