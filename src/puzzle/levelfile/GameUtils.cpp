#include "puzzle/levelfile/GameUtils.h"

#include <charconv>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "puzzle/levelfile/CUtils.h"
#include "puzzle/levelfile/LevelFormatError.h"

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\r\f\v";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(WHITE_SPACE);
    return text.substr(first, last - first + 1);
}

// Splits an already trimmed piece on runs of white space. An empty piece gives one empty
// token, as the level format has always read it.
std::vector<std::string_view> SplitTokens(std::string_view piece) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (true) {
        const auto end = piece.find_first_of(WHITE_SPACE, start);
        if (end == std::string_view::npos) {
            tokens.push_back(piece.substr(start));
            return tokens;
        }
        tokens.push_back(piece.substr(start, end - start));
        start = piece.find_first_not_of(WHITE_SPACE, end);
    }
}

// The trimmed text split on '.', empty pieces kept: each piece is one row, top row first.
std::vector<std::string_view> SplitRows(std::string_view gridText) {
    const std::string_view grid = Trim(gridText);
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const auto dot = grid.find('.', start);
        pieces.push_back(
            grid.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return pieces;
        start = dot + 1;
    }
}

}  // namespace

std::string GameUtils::LevelPath(int world, int level) {
    return "Levels/world" + std::to_string(world) + "/level_" + std::to_string(level);
}

nlohmann::json GameUtils::ParseLevelText(const std::string& text, const std::string& source) {
    // A document that deep parses, then overflows the stack where a value's text is written.
    if (!engine::JsonDepth::Within(text)) throw LevelFormatError(source + ": nested too deep");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number such as 1e400
        throw LevelFormatError(source + ": not a JSON document (" + e.what() + ")");
    }
}

nlohmann::json GameUtils::LoadLevelJson(int world, int level) {
    std::string path = LevelPath(world, level);
    std::optional<std::string> text = CUtils::ReadFileContent(path);
    if (!text) {
        path = FALLBACK_LEVEL;
        text = CUtils::ReadFileContent(path);
    }
    if (!text) {
        engine::Log::Info("Level file missing: " + LevelPath(world, level) + " and " + FALLBACK_LEVEL);
        throw LevelFormatError("level file missing: " + LevelPath(world, level) + ", and no " +
                               FALLBACK_LEVEL);
    }
    return ParseLevelText(*text, path);
}

std::string GameUtils::ValueText(const nlohmann::json& jsonNode, const std::string& key) {
    if (!jsonNode.is_object()) return {};
    const auto it = jsonNode.find(key);
    if (it == jsonNode.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

int GameUtils::ReadInt(const nlohmann::json& jsonNode, const std::string& key) {
    const std::string raw = ValueText(jsonNode, key);
    std::string_view text = Trim(raw);
    // A leading '+' is accepted like a '-'; from_chars takes neither on its own terms.
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const bool wellFormed =
        !digits.empty() && digits.front() != '-' && ec == std::errc() && end == digits.data() + digits.size();
    if (negative) value = -value;
    if (!wellFormed || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw LevelFormatError("level key \"" + key + "\" is not an integer: \"" + raw + "\"");
    return static_cast<int>(value);
}

std::vector<GameUtils::BarInfo> GameUtils::GetBars(const nlohmann::json& jsonNode) {
    return GetBarsFromText(ValueText(jsonNode, "bars"));
}

std::vector<GameUtils::Cell> GameUtils::GetCells(std::string_view gridText) {
    const std::vector<std::string_view> pieces = SplitRows(gridText);
    const int rows = static_cast<int>(pieces.size());
    std::vector<Cell> cells;
    for (int i = 0; i < rows; ++i) {
        const auto tokens = SplitTokens(Trim(pieces[static_cast<size_t>(i)]));
        for (size_t j = 0; j < tokens.size(); ++j) {
            if (tokens[j] == "-") continue;
            cells.push_back({std::string(tokens[j]),
                             engine::Vec2(static_cast<float>(j), static_cast<float>(rows - 1 - i)), false});
        }
    }
    return cells;
}

int GameUtils::CountRows(std::string_view gridText) {
    return static_cast<int>(SplitRows(gridText).size());
}

std::vector<GameUtils::BarInfo> GameUtils::GetBarsFromText(std::string_view gridText) {
    std::vector<Cell> cells = GetCells(gridText);
    // One pass: each key's box grows as its cells come, bars in the order of their first
    // cells. A grid of thousands of keys is read in the time of its length.
    struct Box {
        // Integer box starting at 10: coordinates above 10 are not supported by the format.
        int minX = 10, minY = 10, maxX = 0, maxY = 0;
    };
    std::vector<std::pair<std::string_view, Box>> boxes;
    std::unordered_map<std::string_view, std::size_t> index;
    for (Cell& cell : cells) {
        cell.used = true;
        const auto [it, added] = index.try_emplace(cell.key, boxes.size());
        if (added) boxes.emplace_back(cell.key, Box{});
        Box& box = boxes[it->second].second;
        const int x = static_cast<int>(cell.pos.x);
        const int y = static_cast<int>(cell.pos.y);
        if (x < box.minX) box.minX = x;
        if (y < box.minY) box.minY = y;
        if (x > box.maxX) box.maxX = x;
        if (y > box.maxY) box.maxY = y;
    }
    std::vector<BarInfo> bars;
    bars.reserve(boxes.size());
    for (const auto& [key, box] : boxes)
        bars.push_back({std::string(key),
                        engine::Vec2(static_cast<float>(box.minX), static_cast<float>(box.minY)),
                        engine::Vec2(static_cast<float>(box.maxX - box.minX + 1),
                                     static_cast<float>(box.maxY - box.minY + 1))});
    return bars;
}
