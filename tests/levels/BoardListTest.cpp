/*
 * Parses single text lines as boards and compares the resulting level, or the error text, with
 * tables written out by hand. One test follows a whole 6 by 6 board down to the position and size
 * of its bars. The other sends lines of different shapes through success and failure, then checks
 * which lines count as blank.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/BoardList.h"

namespace {

using levels::BoardLine;

// Bars come in the order of their first cells (top row first), as the game's reader gives
// them, with the bottom-left cell counted from the bottom; 'A' is the red bar "0".
TEST(BoardList, ReadsCellsTopRowFirst) {
    BoardLine line;
    std::string error;
    ASSERT_TRUE(levels::ParseBoardLine("13 BBBCCJDDoIoJAAoIooEEEIFFHGGGooHooooo 610", line, error)) << error;
    EXPECT_EQ(line.claimed, 13);
    const auto& level = line.level;
    EXPECT_EQ(level.side, 6);
    EXPECT_EQ(level.rows, 6);
    EXPECT_EQ(level.move, 13);
    // This has to stop the test on a mismatch: the loop below indexes expected by the number of
    // parsed pieces, and an eleventh piece would read past the table.
    ASSERT_EQ(level.pieces.size(), 10u);
    // Position and size follow from the text. J fills the last cell of the first two rows, which
    // are y 5 and y 4 counted from the bottom, so it is x 5, y 4, w 1, h 2.
    struct Expect {
        const char* key;
        int x, y, w, h;
    };
    const Expect expected[] = {{"B", 0, 5, 3, 1}, {"C", 3, 5, 2, 1}, {"J", 5, 4, 1, 2}, {"D", 0, 4, 2, 1},
                               {"I", 3, 2, 1, 3}, {"0", 0, 3, 2, 1}, {"E", 0, 2, 3, 1}, {"F", 4, 2, 2, 1},
                               {"H", 0, 0, 1, 2}, {"G", 1, 1, 3, 1}};
    for (size_t i = 0; i < level.pieces.size(); ++i) {
        const auto& p = level.pieces[i];
        const Expect& e = expected[i];
        EXPECT_EQ(p.key, e.key) << i;
        EXPECT_EQ(std::vector<int>({p.x, p.y, p.w, p.h, p.cells}),
                  std::vector<int>({e.x, e.y, e.w, e.h, e.w * e.h}))
            << e.key;
    }
}

TEST(BoardList, LinesOfEveryShape) {
    struct Case {
        const char* line;
        bool ok;
        int claimed, side;
        const char* errorHas;
    };
    // Without a leading number, claimed is -1. 99999999999 does not fit an int and must be
    // refused, not wrapped.
    const Case cases[] = {
        {"ooooooooooooAAoooooooooooooooooooooo", true, -1, 6, ""},
        {"  7\t.....................AA.......................... trailing words", true, 7, 7, ""},
        {"ooooooooooooooooooooooooAAoooooooooooooooooooooooooooooooooooooooo", false, -1, 0, "square board"},
        {"oooooooooooAAoooooooooooooooooooooo", false, -1, 0, "square board"},
        {"5", false, 5, 0, "square board"},
        {"oooooooooooo#AAooooooooooooooooooooo", false, -1, 0, "cell '#'"},
        {"99999999999 ooooooooooooAAoooooooooooooooooooooo", false, -1, 0, "out of range"},
    };
    for (const Case& c : cases) {
        BoardLine line;
        std::string error;
        EXPECT_EQ(levels::ParseBoardLine(c.line, line, error), c.ok) << c.line;
        // The numbers are compared only for lines that parse; for a refused line they play no
        // part.
        if (c.ok) {
            EXPECT_EQ(line.claimed, c.claimed) << c.line;
            EXPECT_EQ(line.level.side, c.side) << c.line;
        } else {
            EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.line << ": " << error;
        }
    }
    for (const char* blank : {"", "   ", "# a comment", "  # indented"})
        EXPECT_TRUE(levels::IsBlankBoardLine(blank));
    EXPECT_FALSE(levels::IsBlankBoardLine("01 ooooooooooooAAoooooooooooooooooooooo 5"));
}

}  // namespace
