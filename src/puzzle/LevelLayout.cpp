#include "puzzle/LevelLayout.h"

#include <set>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "puzzle/levelfile/GameUtils.h"
#include "puzzle/levelfile/LevelFormatError.h"

LevelLayout LevelLayout::Read(const nlohmann::json& node) {
    LevelLayout layout;
    layout.designMove = GameUtils::ReadInt(node, "move");
    layout.matrixSize = GameUtils::ReadInt(node, "matrix");
    if (layout.matrixSize < 1 || layout.matrixSize > MAX_MATRIX_SIZE)
        throw LevelFormatError("\"matrix\" " + std::to_string(layout.matrixSize) +
                               " is not a board side from 1 to " + std::to_string(MAX_MATRIX_SIZE));

    std::set<std::pair<int, int>> starts;
    for (const GameUtils::BarInfo& info : GameUtils::GetBars(node)) {
        const int x = static_cast<int>(info.pos.x);
        const int y = static_cast<int>(info.pos.y);
        if (!starts.emplace(x, y).second) {
            engine::Log::Info("Two bars start on cell (" + std::to_string(x) + ", " + std::to_string(y) +
                              "); the second is left out");
            continue;
        }
        BarState bar;
        bar.key = info.key;
        bar.pos = {static_cast<float>(x), static_cast<float>(y)};
        bar.SetSize(static_cast<int>(info.size.x), static_cast<int>(info.size.y));
        bar.isRedBar = info.key == "0";
        layout.bars.push_back(std::move(bar));
    }
    return layout;
}

LevelLayout LevelLayout::Load(int world, int level) {
    return Read(GameUtils::LoadLevelJson(world, level));
}
