/*
 * Checks the level reader from text to bars: grids become bar boxes, values become integers, files
 * become JSON, and bad input becomes LevelFormatError. In grid text white space separates cells,
 * '.' separates rows and '-' is an empty cell; cells sharing a key merge into one bounding box,
 * and rows count from the bottom. The LevelFiles fixture points the resource root at the test
 * levels and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "puzzle/levelfile/CUtils.h"
#include "puzzle/levelfile/GameUtils.h"
#include "puzzle/levelfile/LevelFormatError.h"

namespace {

using Bar = GameUtils::BarInfo;

// Position is the box's lowest column and row, and size is in cells, as whole numbers that
// ExpectBars converts to floats.
struct ExpectedBar {
    std::string key;
    int x, y, w, h;
};

void ExpectBars(const std::vector<Bar>& actual, const std::vector<ExpectedBar>& expected) {
    // A size mismatch leaves this helper at once, because the loop indexes both lists by the same
    // i. The calling test itself goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("bar " + std::to_string(i));
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].pos,
                  engine::Vec2(static_cast<float>(expected[i].x), static_cast<float>(expected[i].y)));
        EXPECT_EQ(actual[i].size,
                  engine::Vec2(static_cast<float>(expected[i].w), static_cast<float>(expected[i].h)));
    }
}

struct GridCase {
    const char* name;
    const char* grid;
    std::vector<ExpectedBar> bars;
};

class GridText : public testing::TestWithParam<GridCase> {};

TEST_P(GridText, GroupsCellsIntoBars) {
    const GridCase& c = GetParam();
    ExpectBars(GameUtils::GetBars(nlohmann::json{{"bars", c.grid}}), c.bars);
}

// In the first case six rows make the top one y = 5. B stands in column 5 of rows 5, 4 and 3, so
// its box starts at (5, 3) and is 1 x 3. A box also covers gaps: "A A - A" spans columns 0 to 3
// and is 4 wide.
const GridCase GRID_CASES[] = {
    {"FullBoardTopRowFirst",
     "A A - - - B . - - - - - B . - 0 0 - - B . - - - - - - . - - - - - - . - - - - - -",
     {{"A", 0, 5, 2, 1}, {"B", 5, 3, 1, 3}, {"0", 1, 3, 2, 1}}},
    {"EmptyFirstRowStillCounts", "- - .0 0", {{"0", 0, 0, 2, 1}}},
    {"WhiteSpaceChangesNothing", "  \n- -\t.\r\n  0\t \t0  \n ", {{"0", 0, 0, 2, 1}}},
    // A trailing '.' is one more (empty) row: rows shift up and the empty piece is a cell
    // with the empty key at column 0.
    {"TrailingDotAddsEmptyKeyRow", "- - . 0 0 .", {{"0", 0, 1, 2, 1}, {"", 0, 0, 1, 1}}},
    {"EmptyPieceInTheMiddle", "0 0 .. B B", {{"0", 0, 2, 2, 1}, {"", 0, 1, 1, 1}, {"B", 0, 0, 2, 1}}},
    {"NonContiguousRunsAreOneBar", "A A - A", {{"A", 0, 0, 4, 1}}},
    {"SameKeyInTwoRowsGivesSquare", "A A . A A", {{"A", 0, 0, 2, 2}}},
    {"KeysAreCaseSensitive", "a A . a A", {{"a", 0, 0, 1, 2}, {"A", 1, 0, 1, 2}}},
    {"OrderIsFirstCellInReadingOrder",
     "- B . 0 B . 0 C",
     {{"B", 1, 1, 1, 2}, {"0", 0, 0, 1, 2}, {"C", 1, 0, 1, 1}}},
    {"LongKeysAndDigits", "12 12 - . - 0 0", {{"12", 0, 1, 2, 1}, {"0", 1, 0, 2, 1}}},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Reader, GridText, testing::ValuesIn(GRID_CASES),
                         [](const testing::TestParamInfo<GridCase>& p) { return std::string(p.param.name); });

// A missing "bars" value reads like empty text: one row with one cell, whose key is empty.
TEST(GameUtilsBars, MissingBarsIsOneEmptyKeyCell) {
    ExpectBars(GameUtils::GetBars(nlohmann::json{{"move", 3}}), {{"", 0, 0, 1, 1}});
}

TEST(GameUtilsBars, CoordinatesBeyondTenKeepTheFormatsBoxStart) {
    // The box minimum starts at 10, so a bar lying wholly right of column 10 reports x 10.
    std::string row;
    // Eleven empty cells put Z in columns 11 and 12. The minimum stays at 10 and the maximum is
    // 12, so the width is 12 - 10 + 1 = 3.
    for (int i = 0; i < 11; ++i) row += "- ";
    row += "Z Z";
    ExpectBars(GameUtils::GetBarsFromText(row), {{"Z", 10, 0, 3, 1}});
}

struct IntCase {
    const char* name;
    nlohmann::json value;
    int expected;
};

class IntegerValue : public testing::TestWithParam<IntCase> {};

// Base ten holds even with a leading zero: "012" is 12, not the octal 10.
TEST_P(IntegerValue, ReadsTrimmedBaseTen) {
    EXPECT_EQ(GameUtils::ReadInt(nlohmann::json{{"move", GetParam().value}}, "move"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Reader, IntegerValue,
                         testing::Values(IntCase{"String", "12", 12}, IntCase{"Number", 12, 12},
                                         IntCase{"SpacedString", " \t12\n ", 12}, IntCase{"Signed", "+7", 7},
                                         IntCase{"Negative", -3, -3}, IntCase{"LeadingZero", "012", 12}),
                         [](const testing::TestParamInfo<IntCase>& p) { return std::string(p.param.name); });

class IntegerFormatError : public testing::TestWithParam<nlohmann::json> {};

TEST_P(IntegerFormatError, Throws) {
    EXPECT_THROW(GameUtils::ReadInt(GetParam(), "matrix"), LevelFormatError);
}

// The first document lacks the requested key and the last is an array, not an object. 6.0 is
// refused although it is whole, because it is a floating-point value, and 99999999999 does not fit
// a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Reader, IntegerFormatError,
                         testing::Values(nlohmann::json{{"move", 3}}, nlohmann::json{{"matrix", "six"}},
                                         nlohmann::json{{"matrix", "6 6"}}, nlohmann::json{{"matrix", 6.0}},
                                         nlohmann::json{{"matrix", ""}}, nlohmann::json{{"matrix", "-"}},
                                         nlohmann::json{{"matrix", "+-6"}}, nlohmann::json{{"matrix", true}},
                                         nlohmann::json{{"matrix", nullptr}},
                                         nlohmann::json{{"matrix", "99999999999"}}, nlohmann::json::array()));

class LevelFiles : public testing::Test {
protected:
    void SetUp() override {
        // The root is shared by the whole process, so the old one is kept for TearDown to put
        // back.
        _previous = engine::Resources::Root();
        engine::Resources::SetRoot(BARS_TEST_DATA "/levels/reader");
    }
    void TearDown() override { engine::Resources::SetRoot(_previous); }

private:
    std::filesystem::path _previous;
};

TEST_F(LevelFiles, PathHasNoPaddingAndNoExtension) {
    EXPECT_EQ(GameUtils::LevelPath(2, 15), "Levels/world2/level_15");
}

TEST_F(LevelFiles, ReadsRequestedLevel) {
    const auto node = GameUtils::LoadLevelJson(3, 2);
    EXPECT_EQ(GameUtils::ReadInt(node, "move"), 7);
    EXPECT_EQ(GameUtils::ReadInt(node, "matrix"), 6);
    ExpectBars(GameUtils::GetBars(node), {{"0", 0, 0, 2, 1}});
}

TEST_F(LevelFiles, MissingLevelFallsBackToFirstLevel) {
    // World 3 has no level 7, so the result must equal world 1, level 1, with its 3 moves and
    // three bars.
    const auto node = GameUtils::LoadLevelJson(3, 7);
    EXPECT_EQ(node, GameUtils::LoadLevelJson(1, 1));
    EXPECT_EQ(GameUtils::ReadInt(node, "move"), 3);
    EXPECT_EQ(GameUtils::GetBars(node).size(), 3u);
}

TEST_F(LevelFiles, BrokenJsonIsAnErrorNotTheFallback) {
    // The fallback is for absent files only; one that exists but does not parse must be reported.
    EXPECT_THROW(GameUtils::LoadLevelJson(3, 3), LevelFormatError);
}

TEST(LevelText, HostileDocumentsAreTheReadersOwnFormatError) {
    // Nesting this deep could exhaust the stack of a parser that recurses once per bracket, so it
    // must end in an exception instead of a crash.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string cases[] = {
        R"({"move": 1e400, "matrix": 6, "bars": "0 0"})",  // out of the number range
        R"({"move": 3, "matrix": 6, "bars": )" + deep + "}",
        R"({"move": 3, "matrix": 6, "bars": "0 0")",
    };
    for (const std::string& text : cases) {
        // The nested case is over 200,000 characters long, so the trace shows just the start.
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_THROW(GameUtils::ParseLevelText(text, "Levels/x"), LevelFormatError);
    }
    // Deep but within reason still reads, and its value's text is written.
    const std::string nested = std::string(40, '[') + std::string(40, ']');
    const auto root = GameUtils::ParseLevelText(R"({"bars": )" + nested + "}", "Levels/x");
    EXPECT_EQ(GameUtils::ValueText(root, "bars"), nested);
}

TEST_F(LevelFiles, MissingFallbackIsAnError) {
    // This root is one folder too deep, so even the fallback level cannot be found under it.
    // TearDown still restores the root saved in SetUp.
    engine::Resources::SetRoot(BARS_TEST_DATA "/levels/reader/Levels");
    EXPECT_FALSE(CUtils::ReadFileContent("Levels/world1/level_1").has_value());
    EXPECT_THROW(GameUtils::LoadLevelJson(1, 1), LevelFormatError);
}

}  // namespace
