/*
 * Feeds level JSON to LevelLayout::Read and checks its two outcomes: a layout whose bars carry
 * position, size, axis and red flag, or a LevelFormatError whose text names the fault. All but the
 * axis test go through the Read helper, which parses, reads and keeps layout, error text and log
 * lines as plain fields to assert on. Rows count from the bottom, so the first row of the bar text
 * has the largest y.
 */
#include "puzzle/LevelLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "puzzle/levelfile/LevelFormatError.h"

namespace {

using engine::Vec2;

struct Read {
    std::vector<std::string> logs;
    LevelLayout layout;
    std::string error;

    explicit Read(const char* text) {
        // The sink captures this, so it is replaced before the constructor returns; lines logged
        // later are not collected.
        engine::Log::SetSink([this](std::string_view line) { logs.emplace_back(line); });
        try {
            layout = LevelLayout::Read(nlohmann::json::parse(text));
        } catch (const LevelFormatError& e) {
            // When Read throws, the assignment never happens and layout keeps its default value,
            // which is why refused levels can be checked for having no bars.
            error = e.what();
        }
        engine::Log::SetSink({});
    }
};

TEST(LevelLayout, ReadsSideMovesAndBarsAsTheRulesSeeThem) {
    // The move count is a string and the matrix a number, and both are accepted. C fills column 3
    // in the rows y = 3, 2 and 1, which gives position (3, 1) and size 1 x 3.
    const Read r(R"({"move": "7", "matrix": 4,
                     "bars": "A A B C . D D B C . 0 0 - C . E E E E"})");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.layout.matrixSize, 4);
    EXPECT_EQ(r.layout.designMove, 7);
    struct Expected {
        const char* key;
        Vec2 pos;
        int w, h;
        bool horizontal, red;
    };
    // Level order; a square bar moves along y, so does a 1 x 1 one.
    const Expected expected[] = {
        {"A", {0, 3}, 2, 1, true, false},  {"B", {2, 2}, 1, 2, false, false},
        {"C", {3, 1}, 1, 3, false, false}, {"D", {0, 2}, 2, 1, true, false},
        {"0", {0, 1}, 2, 1, true, true},   {"E", {0, 0}, 4, 1, true, false},
    };
    ASSERT_EQ(r.layout.bars.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const BarState& bar = r.layout.bars[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.key);
        EXPECT_EQ(bar.key, e.key);
        EXPECT_EQ(bar.pos, e.pos);
        EXPECT_EQ(bar.sizeH, e.w);
        EXPECT_EQ(bar.sizeV, e.h);
        EXPECT_EQ(bar.isHorizontal, e.horizontal);
        EXPECT_EQ(bar.isRedBar, e.red);
    }
    EXPECT_TRUE(r.logs.empty());
}

// Only a bar wider than it is high is horizontal: 3 x 2 is, 2 x 2 is not.
TEST(LevelLayout, TheAxisFollowsTheShape) {
    const struct {
        int w, h;
        bool horizontal;
    } cases[] = {{2, 1, true}, {3, 1, true}, {1, 2, false}, {1, 1, false}, {2, 2, false}, {3, 2, true}};
    for (const auto& c : cases) {
        BarState bar;
        bar.SetSize(c.w, c.h);
        EXPECT_EQ(bar.isHorizontal, c.horizontal) << c.w << " x " << c.h;
    }
}

TEST(LevelLayout, ALevelNoBoardCanPlayIsRefused) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"move": "x", "matrix": 6, "bars": ""})", "\"move\" is not an integer"},
        {R"({"matrix": 6, "bars": ""})", "\"move\" is not an integer"},
        {R"({"move": 3, "matrix": "six", "bars": ""})", "\"matrix\" is not an integer"},
        {R"({"move": 3, "matrix": 0, "bars": ""})", "\"matrix\" 0 is not a board side from 1 to 11"},
        {R"({"move": 3, "matrix": 12, "bars": ""})", "\"matrix\" 12 is not a board side from 1 to 11"},
    };
    for (const auto& c : cases) {
        const Read r(c.text);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << ": " << r.error;
    }
}

TEST(LevelLayout, BarsOffTheBoardOrOverAnotherRefuseTheLevel) {
    const struct {
        const char* bars;
        const char* error;
    } cases[] = {
        // Boxes of the same size on one start cell.
        {"A B - - - - . B A 0 0 - -", "bars \"A\" and \"B\" overlap at (0, 0)"},
        // A vertical bar crossing a horizontal one.
        {"- B - . 0 0 0 . - B -", "bars \"B\" and \"0\" overlap at (1, 1)"},
        {"0 0 - - - - A", "bar \"A\" at (6, 0), 1 x 1, leaves the 6 x 6 board"},
        // Seven rows on a board of six: the first lies above it.
        {"A A . - . - . - . - . - . 0 0", "bar \"A\" at (0, 6), 2 x 1, leaves the 6 x 6 board"},
    };
    for (const auto& c : cases) {
        // The board side is fixed at 6, so valid cells run from 0 to 5 and the seventh cell of a
        // row lands at x = 6.
        const Read r((R"({"move": 1, "matrix": 6, "bars": ")" + std::string(c.bars) + "\"}").c_str());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.bars << ": " << r.error;
        EXPECT_TRUE(r.layout.bars.empty()) << c.bars;
    }
    // A full board is no overlap.
    const Read full(R"({"move": 1, "matrix": 2, "bars": "A A . 0 0"})");
    // Two 2 x 1 bars fill all four cells of the 2 x 2 board; touching edges are allowed.
    EXPECT_EQ(full.error, "");
    EXPECT_EQ(full.layout.bars.size(), 2u);
}

}  // namespace
