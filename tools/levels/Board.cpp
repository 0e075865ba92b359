/*
 * Converts between a level's pieces, given as rectangles, and the solver's bars, given as a line,
 * an offset and a length, and derives changed boards from existing ones. The deriving methods work
 * on a copy, and those that remove or reorder bars also move the red index along.
 */
#include "levels/Board.h"

#include <algorithm>
#include <tuple>

namespace levels {

Board Board::FromLevel(const Level& level) {
    Board b;
    b.side = level.side;
    for (const auto& p : level.pieces) {
        Bar bar;
        bar.key = p.key;
        bar.horizontal = p.Horizontal();
        bar.line = bar.horizontal ? p.y : p.x;
        bar.offset = bar.horizontal ? p.x : p.y;
        bar.length = bar.horizontal ? p.w : p.h;
        // The size before push_back is the index this bar is about to get.
        if (p.IsRed()) b.red = static_cast<int>(b.bars.size());
        b.bars.push_back(bar);
    }
    return b;
}

Level Board::ToLevel(int move) const {
    Level level;
    level.move = move;
    level.side = side;
    level.rows = side;
    for (const auto& bar : bars) {
        Level::Piece p;
        p.key = bar.key;
        p.x = bar.horizontal ? bar.offset : bar.line;
        p.y = bar.horizontal ? bar.line : bar.offset;
        p.w = bar.horizontal ? bar.length : 1;
        p.h = bar.horizontal ? 1 : bar.length;
        p.cells = bar.length;
        level.pieces.push_back(p);
    }
    return level;
}

std::vector<int> Board::Offsets() const {
    std::vector<int> out;
    for (const auto& bar : bars) out.push_back(bar.offset);
    return out;
}

Board Board::WithOffsets(const std::vector<int>& offsets) const {
    Board b = *this;
    for (size_t i = 0; i < b.bars.size() && i < offsets.size(); ++i) b.bars[i].offset = offsets[i];
    return b;
}

Board Board::Without(size_t bar) const {
    Board b = *this;
    b.bars.erase(b.bars.begin() + static_cast<std::ptrdiff_t>(bar));
    // Bars behind the removed one move down by one: with red at 3, removing bar 1 makes it 2. The
    // index must name an existing bar.
    if (b.red == static_cast<int>(bar))
        b.red = -1;
    else if (b.red > static_cast<int>(bar))
        --b.red;
    return b;
}

Board Board::Canonical() const {
    Board b = *this;
    // Sorting changes the indices, so the red bar is found again by its key, which must be unique
    // on the board.
    const std::string redKey = red >= 0 ? bars[static_cast<size_t>(red)].key : std::string();
    std::stable_sort(b.bars.begin(), b.bars.end(), [](const Bar& l, const Bar& r) {
        // false sorts before true, so negating puts the horizontal bars first.
        return std::tuple(!l.horizontal, l.line, l.offset) < std::tuple(!r.horizontal, r.line, r.offset);
    });
    b.red = -1;
    for (size_t i = 0; i < b.bars.size(); ++i)
        if (red >= 0 && b.bars[i].key == redKey) b.red = static_cast<int>(i);
    return b;
}

}  // namespace levels
