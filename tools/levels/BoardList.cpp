/*
 * Turns one line of a board list into a Level. The line is cut into tokens at white space, an
 * all-digit first token is taken as the claimed optimum, and the token after it must hold a square
 * number of cells. One pass over the cells grows a bounding box per letter, and the boxes then
 * become the pieces.
 */
#include "levels/BoardList.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace levels {
namespace {

std::string_view NextToken(std::string_view& rest) {
    size_t start = 0;
    while (start < rest.size() && std::isspace(static_cast<unsigned char>(rest[start]))) ++start;
    size_t end = start;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
    const std::string_view token = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return token;
}

// False for an empty token, so a blank line does not reach from_chars, and false for a sign, so
// "-3" is read as cells.
bool AllDigits(std::string_view token) {
    return !token.empty() && std::all_of(token.begin(), token.end(),
                                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

bool IsBlankBoardLine(std::string_view line) {
    std::string_view rest = line;
    const std::string_view first = NextToken(rest);
    return first.empty() || first.front() == '#';
}

bool ParseBoardLine(std::string_view line, BoardLine& out, std::string& error) {
    std::string_view rest = line;
    std::string_view cells = NextToken(rest);
    out = BoardLine{};
    if (AllDigits(cells)) {
        const auto [end, ec] = std::from_chars(cells.data(), cells.data() + cells.size(), out.claimed);
        if (ec != std::errc() || end != cells.data() + cells.size()) {
            error = "the number of moves is out of range";
            return false;
        }
        cells = NextToken(rest);
    }
    // Stops at the first side whose square is not below the cell count. 40 cells match no square
    // and are refused, and so is an empty token.
    int side = MIN_SIDE;
    while (side * side < static_cast<int>(cells.size())) ++side;
    if (side * side != static_cast<int>(cells.size()) || side > MAX_SIDE) {
        error = "expected the cells of a square board of " + std::to_string(MIN_SIDE) + " to " +
                std::to_string(MAX_SIDE) + " a side, found \"" + std::string(cells) + "\"";
        return false;
    }
    // Each key's box grows as its cells come; bars in the order of their first cells, as
    // the game's reader gives them.
    struct Box {
        int minX = MAX_SIDE, minY = MAX_SIDE, maxX = -1, maxY = -1, cells = 0;
    };
    std::array<int, 256> index;
    index.fill(-1);
    std::string keys;
    std::vector<Box> boxes;
    for (int i = 0; i < side * side; ++i) {
        const char c = cells[static_cast<size_t>(i)];
        if (c == 'o' || c == '.') continue;
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            error = std::string("cell '") + c + "' is neither empty ('o', '.') nor a bar (a letter)";
            return false;
        }
        int& slot = index[static_cast<unsigned char>(c)];
        if (slot < 0) {
            slot = static_cast<int>(boxes.size());
            boxes.emplace_back();
            keys += c;
        }
        Box& box = boxes[static_cast<size_t>(slot)];
        // Cells come from the top row down but y counts from the bottom: with side 6, cell 8 is x
        // 2 and y 6 - 1 - 1 = 4.
        const int x = i % side, y = side - 1 - i / side;
        box.minX = std::min(box.minX, x);
        box.minY = std::min(box.minY, y);
        box.maxX = std::max(box.maxX, x);
        box.maxY = std::max(box.maxY, y);
        ++box.cells;
    }
    Level& level = out.level;
    // A line without a claim has -1 here, which becomes a move of 0; out.claimed keeps the -1.
    level.move = std::max(out.claimed, 0);
    level.side = side;
    level.rows = side;
    for (size_t b = 0; b < boxes.size(); ++b) {
        const Box& box = boxes[b];
        Level::Piece piece;
        piece.key = keys[b] == 'A' ? std::string("0") : std::string(1, keys[b]);
        piece.x = box.minX;
        piece.y = box.minY;
        piece.w = box.maxX - box.minX + 1;
        piece.h = box.maxY - box.minY + 1;
        // A letter in two separated cells still gives one box, so w * h can exceed this count;
        // keeping both shows a bar that does not fill its box.
        piece.cells = box.cells;
        level.pieces.push_back(piece);
    }
    return true;
}

}  // namespace levels
