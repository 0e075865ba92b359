/*
 * Holds the level rules, the position signature and the check of whole file lists against JSON
 * files from the test data. ReadLevelFile either fills a Level or returns false with a reason, and
 * RuleViolations judges a Level that could be read. CheckLevels covers both steps for a list of
 * files, adds the solver's verdict and ties each message to its file. Messages are compared as
 * text, so rewording one means changing the expectations here.
 */
#include <gtest/gtest.h>

#include <string>

#include "levels/Board.h"
#include "levels/Checker.h"
#include "levels/Level.h"
#include "levels/Solver.h"

namespace {

// The macro has to expand to a string literal, because it is joined to the next literal at compile
// time.
const std::string DATA = BARS_TEST_DATA "/levels/";

struct RuleCase {
    const char* file;
    const char* message;  // part of the expected violation
};

class BreaksRules : public testing::TestWithParam<RuleCase> {};

// The read must succeed, since these files are readable levels that break a rule of the board. All
// violations are joined before the search, so a file may break further rules without failing its
// case.
TEST_P(BreaksRules, NamesTheFault) {
    levels::Level level;
    std::string error;
    ASSERT_TRUE(levels::ReadLevelFile(DATA + GetParam().file, level, error)) << error;
    const auto violations = levels::RuleViolations(level);
    std::string all;
    for (const auto& v : violations) all += v + "\n";
    EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

// For outside.json, a 2x1 bar at x 5 covers columns 5 and 6, while a board of 6 ends at column 5.
INSTANTIATE_TEST_SUITE_P(
    Levels, BreaksRules,
    testing::Values(RuleCase{"errors/overlap.json", "bars \"A\" and \"B\" overlap"},
                    RuleCase{"errors/gap.json", "bar \"A\" has a gap"},
                    RuleCase{"errors/red_vertical.json", "red bar \"0\" is not horizontal"},
                    RuleCase{"errors/red_long.json", "red bar \"0\" must be 2x1, is 3x1"},
                    RuleCase{"errors/bar_of_four.json", "bar \"A\" has length 4, must be 2 or 3"},
                    RuleCase{"errors/square_bar.json", "bar \"A\" is 2x2, not one cell thick"},
                    RuleCase{"errors/outside.json", "bar \"A\" at (5,5) size 2x1 leaves the board"},
                    RuleCase{"errors/seven_rows.json", "the grid has 7 rows for a board of 6"},
                    RuleCase{"errors/no_red.json", "no red bar \"0\""},
                    RuleCase{"errors/trailing_dot.json", "bar with the empty key"}));

// blocked_forever.json belongs here because RuleViolations looks at the layout only; that a level
// has no solution is reported by CheckLevels.
TEST(Rules, PlayableLevelsHaveNone) {
    for (const char* file : {"solve/external_51.json", "solve/at_gate.json", "solve/blocked_forever.json"}) {
        levels::Level level;
        std::string error;
        ASSERT_TRUE(levels::ReadLevelFile(DATA + file, level, error)) << error;
        EXPECT_TRUE(levels::RuleViolations(level).empty()) << file;
    }
}

TEST(Rules, UnreadableFilesSayWhy) {
    levels::Level level;
    std::string error;
    EXPECT_FALSE(levels::ReadLevelFile(DATA + "errors/move_not_integer.json", level, error));
    EXPECT_NE(error.find("\"move\" is not an integer: \"twelve\""), std::string::npos) << error;
    EXPECT_FALSE(levels::ReadLevelFile(DATA + "errors/not_json.json", level, error));
    EXPECT_NE(error.find("not a JSON document"), std::string::npos) << error;
    EXPECT_FALSE(levels::ReadLevelFile(DATA + "errors/missing.json", level, error));
}

TEST(Signature, IgnoresKeysAndSeesTheFlip) {
    levels::Level a, b, flipped;
    std::string error;
    ASSERT_TRUE(levels::ReadLevelFile(DATA + "check_bad/a_level.json", a, error));
    ASSERT_TRUE(levels::ReadLevelFile(DATA + "check_bad/b_same_bars.json", b, error));
    ASSERT_TRUE(levels::ReadLevelFile(DATA + "check_bad/c_flipped.json", flipped, error));
    EXPECT_EQ(levels::PositionSignature(a), levels::PositionSignature(b));
    EXPECT_NE(levels::PositionSignature(a), levels::PositionSignature(flipped));
    // Mirroring a board of 6 sends a one-cell-high bar from row y to row 5 - y, so a red bar on
    // row 3 lands on row 2. Mirroring the flipped level again must give back the first signature.
    EXPECT_EQ(levels::PositionSignature(a), levels::PositionSignature(levels::MirrorTopBottom(flipped)));
    // The flip keeps the puzzle: same optimum.
    levels::Solver solver;
    EXPECT_EQ(solver.Solve(levels::Board::FromLevel(a)).moves,
              solver.Solve(levels::Board::FromLevel(flipped)).moves);
}

TEST(Check, ReportsEveryKindOfFaultByFile) {
    levels::Solver solver;
    const auto files = levels::LevelFilesUnder(DATA + "check_bad");
    // The expected list below depends on exactly these files, so a file added to the folder needs
    // its own entry or a new count.
    ASSERT_EQ(files.size(), 6u);
    const auto violations = levels::CheckLevels(files, solver);
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& v : violations)
        got.emplace_back(std::filesystem::path(v.file).filename().string(), v.message);
    const std::string a = DATA + "check_bad/a_level.json";
    // The order counts: files in list order, and for c_flipped.json the gate row before the
    // duplicate. A duplicate is reported on the later file and names the earlier one, so
    // a_level.json has no entry. An unreadable file becomes a violation like the others and does
    // not stop the check.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"b_same_bars.json", "same position as " + a},
        {"c_flipped.json", "red bar on row 2 from the bottom, the gate row of a 6x6 board is 3"},
        {"c_flipped.json", "same position as " + a + " flipped top to bottom"},
        {"d_wrong_move.json", "\"move\" is 12, the optimum is 2"},
        {"e_off_gate_row.json", "red bar on row 2 from the bottom, the gate row of a 6x6 board is 3"},
        {"f_broken.json", "level key \"matrix\" is not an integer: \"six\""},
    };
    EXPECT_EQ(got, expected);
}

// With default options this same file gives one violation, the gate row, so an empty list shows
// that the option lifts that rule and nothing else was wrong.
TEST(Check, GateRowRuleCanBeLifted) {
    levels::Solver solver;
    const auto violations =
        levels::CheckLevels({DATA + "check_bad/e_off_gate_row.json"}, solver, levels::CheckOptions{false});
    EXPECT_TRUE(violations.empty());
}

// The other levels in this folder must pass every check, their stored "move" included, or the
// count of one no longer holds.
TEST(Check, UnsolvableIsAViolation) {
    levels::Solver solver;
    const auto violations = levels::CheckLevels(levels::LevelFilesUnder(DATA + "solve"), solver);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(std::filesystem::path(violations[0].file).filename(), "blocked_forever.json");
    EXPECT_EQ(violations[0].message, "unsolvable");
}

// Rows count from 0 at the bottom. On 6 rows the third from the top is 5 - 2 = 3; on 8 rows, 4 is
// the upper of the two middle rows.
TEST(GateRow, ThirdFromTheTopOnSixAndTheMiddleRowAbove) {
    EXPECT_EQ(levels::GateRowFromBottom(6), 3);
    EXPECT_EQ(levels::GateRowFromBottom(7), 3);
    EXPECT_EQ(levels::GateRowFromBottom(8), 4);
}

}  // namespace
