/*
 * Checks the puzzle's rules on plain records, without a scene or any drawing: how far a bar may
 * slide, which drops count as moves, undo, winning and the star rating. Small tables describe the
 * bars; a helper board turns them into records, hands them to the rules and refreshes the limits
 * after each one. The rules then change those same records, so a test keeps a reference to a bar
 * and reads its position and limit after a drop or an undo. Limits tie the parts together, since
 * the win check depends on them too.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <string>

#include "puzzle/BoardRules.h"

using engine::Vec2;

namespace {

// Bars as the level reader would give them: bottom-left cell and size in cells.
struct BarDef {
    // "0" marks the red bar; other keys are ordinary bars.
    const char* key;
    // Cells count from 0 at the bottom left, with y growing upwards.
    float x, y;
    // A bar wider than it is tall slides along its row, a taller one along its column: 2 x 1 is
    // horizontal, 1 x 2 vertical.
    int w, h;
};

// Test names from the case names: letters and digits kept, the rest '_'.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    // GoogleTest accepts just letters, digits and underscores in these names and wants them unique
    // within a suite, so two case names must differ in more than punctuation. "left, free row"
    // becomes "left__free_row".
    std::string n;
    for (const char* c = param.param.name; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}

BarState Make(const BarDef& s) {
    BarState b;
    b.key = s.key;
    b.pos = {s.x, s.y};
    b.SetSize(s.w, s.h);
    b.isRedBar = b.key == "0";
    return b;
}

// A board of plain records; the deque keeps their addresses while bars are added.
struct Board {
    std::deque<BarState> bars;
    // Refers to the records above instead of copying them. Declared after them, it is also
    // destroyed before them.
    BoardRules rules;

    explicit Board(int side = 6, int design = 12) { rules.Reset(side, design); }
    // The returned reference stays good while more bars are added, and its limit follows them,
    // because the limits are worked out anew on each call.
    BarState& Add(const BarDef& s) {
        bars.push_back(Make(s));
        rules.AddBar(bars.back());
        rules.UpdateBarLimit();
        return bars.back();
    }
};

struct LimitCase {
    const char* name;
    BarDef moving;
    std::vector<BarDef> others;
    // First and last cell the bar may cover along its axis, both included. It is not the range of
    // pos: a 2 x 1 bar with limit (0, 5) can have its left cell at 4 at most.
    Vec2 limit;
};

class LimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, NeighboursBoundTheSpanAlongTheAxis) {
    const LimitCase& c = GetParam();
    Board board;
    // The bar under test goes in first, so its expected limit comes out right only if adding the
    // others updates it.
    BarState& p = board.Add(c.moving);
    for (const BarDef& s : c.others) board.Add(s);
    EXPECT_EQ(p.limit, c.limit) << c.name << ": got (" << p.limit.x << ", " << p.limit.y << ")";
}

// 6 x 6. The horizontal bar under test covers (2,2)-(3,2); the vertical one (2,2)-(2,3).
const BarDef kH{"P", 2, 2, 2, 1};
const BarDef kV{"P", 2, 2, 1, 2};

// A neighbour matters when it covers the bar's own row or column, and the nearest one on each side
// sets the limit. In the case with two on each side, B in column 1 gives 1 + 1 = 2 and D in column
// 4 gives 4 - 1 = 3, while A and C lie behind them. A horizontal red bar with nothing to its right
// gets three cells more than the last column: 5 + 3 = 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitTest,
    ::testing::Values(
        LimitCase{"horizontal alone", kH, {}, {0, 5}},
        LimitCase{"horizontal: horizontal left in the row", kH, {{"A", 0, 2, 2, 1}}, {2, 5}},
        LimitCase{"horizontal: horizontal right in the row", kH, {{"A", 4, 2, 2, 1}}, {0, 3}},
        LimitCase{
            "horizontal: horizontal in another row", kH, {{"A", 0, 3, 2, 1}, {"B", 4, 1, 2, 1}}, {0, 5}},
        LimitCase{"horizontal: vertical left covering the row", kH, {{"A", 1, 1, 1, 2}}, {2, 5}},
        LimitCase{"horizontal: vertical left ending below the row", kH, {{"A", 1, 0, 1, 2}}, {0, 5}},
        LimitCase{"horizontal: vertical left starting above the row", kH, {{"A", 1, 3, 1, 2}}, {0, 5}},
        LimitCase{"horizontal: vertical right covering the row", kH, {{"A", 5, 0, 1, 3}}, {0, 4}},
        LimitCase{"horizontal: vertical right not covering", kH, {{"A", 5, 0, 1, 2}}, {0, 5}},
        LimitCase{"horizontal: the nearest of two on each side",
                  kH,
                  {{"A", 0, 2, 1, 3}, {"B", 1, 2, 1, 2}, {"C", 5, 2, 1, 2}, {"D", 4, 0, 1, 3}},
                  {2, 3}},
        LimitCase{"vertical alone", kV, {}, {0, 5}},
        LimitCase{"vertical: horizontal below covering the column", kV, {{"A", 1, 1, 2, 1}}, {2, 5}},
        LimitCase{"vertical: horizontal below ending left of the column", kV, {{"A", 0, 1, 2, 1}}, {0, 5}},
        LimitCase{"vertical: horizontal below starting right of the column", kV, {{"A", 3, 1, 2, 1}}, {0, 5}},
        LimitCase{"vertical: horizontal above covering the column", kV, {{"A", 0, 5, 3, 1}}, {0, 4}},
        LimitCase{"vertical: vertical below in the column", kV, {{"A", 2, 0, 1, 2}}, {2, 5}},
        LimitCase{"vertical: vertical above in the column", kV, {{"A", 2, 4, 1, 2}}, {0, 3}},
        LimitCase{"vertical: vertical in another column", kV, {{"A", 3, 0, 1, 3}, {"B", 1, 3, 1, 3}}, {0, 5}},
        LimitCase{"red bar alone reaches three cells past the edge", {"0", 1, 3, 2, 1}, {}, {0, 8}},
        LimitCase{
            "red bar stopped by a vertical bar in its row", {"0", 1, 3, 2, 1}, {{"A", 4, 2, 1, 2}}, {0, 3}},
        LimitCase{"red bar with a bar left of it keeps the gate room",
                  {"0", 2, 3, 2, 1},
                  {{"A", 0, 3, 2, 1}},
                  {2, 8}},
        LimitCase{"a vertical red bar gets no gate room", {"0", 1, 1, 1, 2}, {}, {0, 5}}),
    CaseName<LimitCase>);

TEST(BoardRules, GateRoomFollowsTheBoardSide) {
    Board board(8);
    BarState& red = board.Add({"0", 0, 4, 3, 1});
    // The last column is 7 on a side of 8, and 7 + 3 = 10.
    EXPECT_EQ(red.limit, Vec2(0, 10));
}

TEST(BoardRules, CountsDropsOnNewCellsOnlyAndUndoesInOrder) {
    Board board(6, 12);
    BarState& a = board.Add({"A", 0, 0, 2, 1});
    // Covers rows 0 to 2 of column 5, which holds A to columns 0 to 4 until B has moved up to row
    // 3.
    BarState& b = board.Add({"B", 5, 0, 1, 3});

    EXPECT_FALSE(board.rules.Drop(a, {0, 0}).moved);  // the start cell counts nothing
    EXPECT_EQ(board.rules.MoveCount(), 0);
    EXPECT_TRUE(board.rules.MovingSteps().empty());

    EXPECT_TRUE(board.rules.Drop(a, {3, 0}).moved);  // any distance is one move
    EXPECT_TRUE(board.rules.Drop(b, {5, 3}).moved);
    EXPECT_TRUE(board.rules.Drop(a, {4, 0}).moved);  // room made by B
    EXPECT_EQ(board.rules.MoveCount(), 3);
    EXPECT_EQ(board.rules.MoveText(), "3/12");
    EXPECT_EQ(a.limit, Vec2(0, 5));

    auto undone = board.rules.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->bar, &a);
    // The amount is that of the move taken back, from 3 to 4, and not the way back, which would be
    // (-1, 0).
    EXPECT_EQ(undone->moveAmount, Vec2(1, 0));
    EXPECT_EQ(a.pos, Vec2(3, 0));
    EXPECT_EQ(board.rules.MoveCount(), 2);
    EXPECT_EQ(board.rules.MoveText(), "2/12");
    EXPECT_EQ(board.rules.MovingSteps().size(), 2u);

    board.rules.Undo();
    EXPECT_EQ(b.pos, Vec2(5, 0));
    EXPECT_EQ(a.limit, Vec2(0, 4)) << "limits follow an undo";
    board.rules.Undo();
    EXPECT_EQ(a.pos, Vec2(0, 0));
    EXPECT_EQ(board.rules.MoveCount(), 0);

    // An empty result tells the caller that no bar moved; the count stays at 0 and does not go
    // negative.
    EXPECT_FALSE(board.rules.Undo()) << "nothing left to take back";
    EXPECT_EQ(board.rules.MoveCount(), 0);
    EXPECT_EQ(board.rules.MoveText(), "0/12");
}

TEST(BoardRules, UndoOnAFreshBoardChangesNothing) {
    Board board;
    BarState& a = board.Add({"A", 1, 1, 2, 1});
    EXPECT_FALSE(board.rules.Undo());
    EXPECT_EQ(board.rules.MoveCount(), 0);
    EXPECT_EQ(a.pos, Vec2(1, 1));
}

TEST(BoardRules, ResetStartsANewAttempt) {
    Board board;
    BarState& a = board.Add({"A", 0, 0, 2, 1});
    board.rules.Drop(a, {2, 0});
    // Besides the moves, a reset drops the bars and the red bar, so bars must be added again
    // before the next drop.
    board.rules.Reset(7, 9);
    EXPECT_EQ(board.rules.MoveCount(), 0);
    EXPECT_TRUE(board.rules.MovingSteps().empty());
    EXPECT_TRUE(board.rules.Bars().empty());
    EXPECT_EQ(board.rules.RedBar(), nullptr);
    EXPECT_EQ(board.rules.MatrixSize(), 7);
    EXPECT_EQ(board.rules.MoveText(), "0/9");
}

struct WinCase {
    const char* name;
    std::vector<BarDef> bars;  // the first is the one dropped
    Vec2 dropAt;
    // Needs three things: the dropped bar is the red one, it went right, and no bar is left in its
    // way. It need not reach the edge; one cell is enough on a free row.
    bool won;
};

class WinTest : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinTest, OnlyTheRedBarMovingRightOntoAFreeRowWins) {
    const WinCase& c = GetParam();
    Board board;
    BarState* moving = nullptr;
    for (const BarDef& s : c.bars) {
        BarState& b = board.Add(s);
        if (!moving) moving = &b;
    }
    const auto result = board.rules.Drop(*moving, c.dropAt);
    EXPECT_TRUE(result.moved) << c.name;
    EXPECT_EQ(result.won, c.won) << c.name;
    // Checked for lost and won cases alike, since winning must not swallow the move.
    EXPECT_EQ(board.rules.MoveCount(), 1) << c.name << ": a move counts either way";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinTest,
    ::testing::Values(
        WinCase{"right one cell, free row", {{"0", 1, 3, 2, 1}}, {2, 3}, true},
        WinCase{"right to the edge, free row", {{"0", 1, 3, 2, 1}, {"A", 0, 0, 1, 3}}, {4, 3}, true},
        WinCase{"right, a bar still in the row", {{"0", 1, 3, 2, 1}, {"A", 5, 2, 1, 2}}, {2, 3}, false},
        WinCase{"right, a vertical bar ends just below the row",
                {{"0", 1, 3, 2, 1}, {"A", 4, 0, 1, 3}},
                {2, 3},
                true},
        WinCase{"left, free row", {{"0", 3, 3, 2, 1}}, {1, 3}, false},
        WinCase{"another bar right, free row", {{"A", 1, 3, 2, 1}, {"0", 0, 0, 2, 1}}, {3, 3}, false}),
    CaseName<WinCase>);

TEST(BoardRules, WinTestUsesLimitsRecomputedAfterTheMove) {
    // The red bar's own drop frees nothing, but a blocker moved away earlier does.
    Board board;
    BarState& red = board.Add({"0", 0, 3, 2, 1});
    BarState& blocker = board.Add({"A", 4, 3, 1, 2});
    EXPECT_FALSE(board.rules.Drop(red, {1, 3}).won);
    EXPECT_TRUE(board.rules.Drop(blocker, {4, 4}).moved);
    // The red bar was not touched here. Its limit grew because a drop refreshes the other bars
    // too: the blocker now covers rows 4 and 5 and leaves row 3 free.
    EXPECT_EQ(red.limit, Vec2(0, 8));
    EXPECT_TRUE(board.rules.Drop(red, {2, 3}).won);
}

struct StarCase {
    int design, moves, stars;
};

// Three stars last up to 1.2 times the design count and two up to 1.5 times, both ends included.
// For design 7 that is 8.4 and 10.5, so 8 moves give three stars, 10 give two and 11 give one.
// With design 1 no whole number lies between the bounds, so the rating falls from three stars
// straight to one.
TEST(BoardRules, StarsAtTheRuleBoundaries) {
    const StarCase cases[] = {{10, 0, 3}, {10, 12, 3}, {10, 13, 2}, {10, 15, 2}, {10, 16, 1},
                              {7, 8, 3},  {7, 9, 2},   {7, 10, 2},  {7, 11, 1},  {5, 6, 3},
                              {5, 7, 2},  {5, 8, 1},   {1, 1, 3},   {1, 2, 1},   {0, 1, 1}};
    for (const StarCase& c : cases) {
        Board board(6, c.design);
        // Raises the move count without a drop, so the rating can be tested on a board with no
        // bars.
        for (int i = 0; i < c.moves; ++i) board.rules.OnMoveBar();
        EXPECT_EQ(board.rules.Stars(), c.stars) << "design " << c.design << ", moves " << c.moves;
    }
}

}  // namespace
