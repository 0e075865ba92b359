#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Vec2.h"

// Reads level files: the path of a level, its document, and the bars of its grid text.
class GameUtils {
public:
    // One occupied grid cell while the grid is being grouped into bars.
    struct Cell {
        std::string key;
        engine::Vec2 pos;  // column, row from the bottom
        bool used = false;
    };

    // One bar of a level: the bounding box of every cell carrying its key.
    struct BarInfo {
        std::string key;    // "0" is the red bar
        engine::Vec2 pos;   // bottom-left cell
        engine::Vec2 size;  // width, height in cells
    };

    static constexpr const char* FALLBACK_LEVEL = "Levels/world1/level_1";

    // "Levels/world<world>/level_<level>".
    static std::string LevelPath(int world, int level);

    // The parsed level document; the fallback level when the requested one is missing.
    // Throws LevelFormatError when the text is no JSON or even the fallback is missing.
    static nlohmann::json LoadLevelJson(int world, int level);

    // Parses level text; throws LevelFormatError naming `source` when it is no JSON.
    static nlohmann::json ParseLevelText(const std::string& text, const std::string& source);

    // The bars of the root's "bars" grid text, in the order their first cells are read.
    static std::vector<BarInfo> GetBars(const nlohmann::json& jsonNode);
    static std::vector<BarInfo> GetBarsFromText(std::string_view gridText);

    // The occupied cells of a grid text in reading order, and its number of row pieces.
    static std::vector<Cell> GetCells(std::string_view gridText);
    static int CountRows(std::string_view gridText);

    // Integer value of "move" or "matrix": the value's text, trimmed, in base 10.
    // Throws LevelFormatError when the key is missing or the text is no 32-bit integer.
    static int ReadInt(const nlohmann::json& jsonNode, const std::string& key);

    // Text of a member as the level format reads it: strings as they stand, other values
    // as their JSON text, a missing member (or a non-object root) as "".
    static std::string ValueText(const nlohmann::json& jsonNode, const std::string& key);
};
