#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "levels/Board.h"
#include "levels/Level.h"
#include "levels/Rng.h"
#include "levels/Solver.h"

namespace {

using levels::Board;
using levels::Level;

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; after a
// failed read the test goes on with whatever the level holds.
Level Read(const std::string& name) {
    Level level;
    std::string error;
    EXPECT_TRUE(levels::ReadLevelFile(std::string(BARS_TEST_DATA "/levels/") + name, level, error)) << error;
    return level;
}

// Cell grid of a board; -1 is empty, otherwise the bar index.
std::vector<int> Grid(const Board& b) {
    std::vector<int> cells(static_cast<size_t>(b.side * b.side), -1);
    for (size_t i = 0; i < b.bars.size(); ++i)
        for (int k = 0; k < b.bars[i].length; ++k) {
            const auto& bar = b.bars[i];
            const int x = bar.horizontal ? bar.offset + k : bar.line;
            const int y = bar.horizontal ? bar.line : bar.offset + k;
            cells[static_cast<size_t>(y * b.side + x)] = static_cast<int>(i);
        }
    return cells;
}

// Looks only at cells right of the red bar. When the bar already touches the right edge the loop
// has nothing to visit and the way counts as free.
bool FreeWay(const Board& b) {
    const auto cells = Grid(b);
    const auto& red = b.bars[static_cast<size_t>(b.red)];
    for (int x = red.offset + red.length; x < b.side; ++x)
        if (cells[static_cast<size_t>(red.line * b.side + x)] >= 0) return false;
    return true;
}

// One slide by the board rules, cell by cell; false when a cell on the way is taken.
bool Slide(Board& b, int bar, int delta) {
    auto& moving = b.bars[static_cast<size_t>(bar)];
    // The grid still holds the moving bar itself, but the first cell tested lies just beyond its
    // leading end, so it cannot block itself. A bar with offset 1 and length 2 sliding by 2 tests
    // cells 3 and 4.
    const auto cells = Grid(b);
    const int step = delta > 0 ? 1 : -1;
    for (int k = 1; k <= std::abs(delta); ++k) {
        const int lead = delta > 0 ? moving.offset + moving.length - 1 + k * step : moving.offset + k * step;
        if (lead < 0 || lead >= b.side) return false;
        const int x = moving.horizontal ? lead : moving.line;
        const int y = moving.horizontal ? moving.line : lead;
        if (cells[static_cast<size_t>(y * b.side + x)] >= 0) return false;
    }
    // The offset changes only once the whole way is known to be free, so a refused slide leaves
    // the board as it was. A delta of 0 would pass without moving, which is why ExpectPlays
    // rejects it separately.
    moving.offset += delta;
    return true;
}

// Plays a solution: every slide legal, the last one the red bar leaving right on a free way.
void ExpectPlays(Board board, const std::vector<levels::Move>& path) {
    ASSERT_FALSE(path.empty());
    // The last move is not slid on the board, because it carries the red bar out and Slide refuses
    // cells beyond the edge. It is checked below through its bar, its direction and the free way.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        ASSERT_NE(path[i].delta, 0);
        ASSERT_TRUE(Slide(board, path[i].bar, path[i].delta)) << "move " << i << " is not legal";
    }
    EXPECT_EQ(path.back().bar, board.red);
    EXPECT_GE(path.back().delta, 1);
    EXPECT_TRUE(FreeWay(board));
}

// Plain reference: breadth-first over offset vectors and cell grids, no bit tricks.
int ReferenceOptimum(const Board& start) {
    if (FreeWay(start)) return 1;
    // Bars change nothing but their offset during play, so the offset vector alone identifies a
    // position.
    std::set<std::vector<int>> seen{start.Offsets()};
    std::vector<Board> level{start};
    for (int depth = 1; !level.empty(); ++depth) {
        std::vector<Board> next;
        for (const Board& b : level)
            for (size_t bar = 0; bar < b.bars.size(); ++bar)
                for (int dir : {-1, 1})
                    for (int delta = dir;; delta += dir) {
                        Board moved = b;
                        // A longer slide the same way would cross the same blocked cell, so this
                        // direction is finished.
                        if (!Slide(moved, static_cast<int>(bar), delta)) break;
                        // A known position does not block the way, so longer slides are still
                        // tried; each of them is one move, whatever its length.
                        if (!seen.insert(moved.Offsets()).second) continue;
                        // The position was reached with depth slides and the exit adds one more. A
                        // board freed by its first slide thus returns 2, and searching by depth
                        // makes the first hit the shortest.
                        if (FreeWay(moved)) return depth + 1;
                        next.push_back(moved);
                    }
        level = std::move(next);
    }
    return -1;
}

Board RandomBoard(levels::Rng& rng, int side, int bars) {
    Board b;
    b.side = side;
    b.red = 0;
    // Red is always index 0, matching b.red. The bound side - 1 is the side - length + 1 used for
    // the other bars, with length 2.
    b.bars.push_back({"0", true, rng.Below(side), 2, rng.Below(side - 1)});
    // The limit on tries ends the loop on boards too crowded for another bar, so the result may
    // hold fewer bars than asked for. Keys are built from the try number and stay unique, with
    // gaps where a bar was dropped.
    for (int tries = 0; tries < 60 * bars && static_cast<int>(b.bars.size()) < bars; ++tries) {
        Board::Bar bar{std::string("b").append(std::to_string(tries)), rng.Chance(50), rng.Below(side),
                       rng.Chance(70) ? 2 : 3, 0};
        bar.offset = rng.Below(side - bar.length + 1);
        bool overlap = false;
        const auto before = Grid(b);
        for (int k = 0; k < bar.length && !overlap; ++k) {
            const int x = bar.horizontal ? bar.offset + k : bar.line;
            const int y = bar.horizontal ? bar.line : bar.offset + k;
            overlap = before[static_cast<size_t>(y * side + x)] >= 0;
        }
        if (!overlap) b.bars.push_back(bar);
    }
    return b;
}

struct FileCase {
    const char* file;
    int moves;  // -1: unsolvable
};

class SolvesFiles : public testing::TestWithParam<FileCase> {};

TEST_P(SolvesFiles, OptimumAndAPlayableSolution) {
    const Level level = Read(GetParam().file);
    ASSERT_TRUE(levels::RuleViolations(level).empty());
    const Board board = Board::FromLevel(level);
    levels::Solver solver;
    const auto s = solver.Solve(board, true);
    // An unsolvable row ends here, since the checks below need a solution.
    if (GetParam().moves < 0) {
        EXPECT_FALSE(s.solvable);
        return;
    }
    ASSERT_TRUE(s.solvable);
    EXPECT_EQ(s.moves, GetParam().moves);
    EXPECT_EQ(static_cast<int>(s.path.size()), s.moves);
    ExpectPlays(board, s.path);
}

// The external rows carry optima computed by an independent solver.
INSTANTIATE_TEST_SUITE_P(
    Levels, SolvesFiles,
    testing::Values(FileCase{"solve/external_01.json", 1}, FileCase{"solve/external_05.json", 5},
                    FileCase{"solve/external_13.json", 13}, FileCase{"solve/external_22.json", 22},
                    FileCase{"solve/external_31.json", 31}, FileCase{"solve/external_40.json", 40},
                    FileCase{"solve/external_45.json", 45}, FileCase{"solve/external_51.json", 51},
                    FileCase{"solve/at_gate.json", 1}, FileCase{"solve/free_way.json", 1},
                    FileCase{"solve/gate_row_vertical.json", 2}, FileCase{"solve/blocked_forever.json", -1}));

TEST(Solver, ReachableSetOfTheHardestRow) {
    levels::Solver solver;
    // The state limit of 1u << 20 lies far above the 4780 positions expected, so the search can
    // finish.
    const auto info = solver.Explore(Board::FromLevel(Read("solve/external_51.json")), 1u << 20, 4);
    EXPECT_TRUE(info.complete);
    EXPECT_EQ(info.size, 4780u);  // the set's own figure
    EXPECT_EQ(info.startDistance, 51);
    // Equal to the start distance: no position of the set is farther from the exit than the row
    // itself.
    EXPECT_EQ(info.maxDistance, 51);
    ASSERT_FALSE(info.farthest.empty());
}

TEST(Solver, ExitMoveFromTheEdgeGoesIntoTheGate) {
    levels::Solver solver;
    const auto s = solver.Solve(Board::FromLevel(Read("solve/at_gate.json")), true);
    ASSERT_EQ(s.path.size(), 1u);
    EXPECT_EQ(s.path[0].delta, 1);
}

// Every board size, against the plain reference and against the backward search of Explore;
// 9x9 and up use two-word cell masks. Boards with large reachable sets are passed over so
// that the reference stays quick.
TEST(Solver, AgreesWithReferenceOnEveryBoardSize) {
    levels::Solver solver;
    // One random stream feeds all sizes and rounds, so an extra or missing draw anywhere changes
    // every later board.
    levels::Rng rng(7);
    for (int side = 4; side <= 11; ++side) {
        int tried = 0;
        for (int round = 0; tried < 10 && round < 1000; ++round) {
            SCOPED_TRACE("side " + std::to_string(side) + " round " + std::to_string(round));
            // Larger boards are filled by area: side 11 gives 121 * 3 / 7 = 51 in whole numbers,
            // plus a random share.
            const int bars = side <= 7 ? side + rng.Below(2 * side) : side * side * 3 / 7 + rng.Below(side);
            const Board board = RandomBoard(rng, side, bars);
            const auto info = solver.Explore(board, 8000, 1);
            // A skipped board uses up a round but does not count as tried; the check after the
            // loop fails if 1000 rounds yield fewer than 10 usable boards.
            if (!info.complete) continue;
            ++tried;
            const int expected = ReferenceOptimum(board);
            EXPECT_EQ(info.startDistance, expected);
            const auto s = solver.Solve(board, true);
            // Unsolvable is turned into -1 to match what the reference returns.
            EXPECT_EQ(s.solvable ? s.moves : -1, expected);
            if (s.solvable) ExpectPlays(board, s.path);
        }
        EXPECT_EQ(tried, 10) << "side " << side;
    }
}

// Up to 8x8, a position whose offsets fit one word takes the compact search, a crowded one
// the wide search: boards on both sides of that line, against the plain reference.
TEST(Solver, BoardsAroundTheOneWordLimit) {
    levels::Rng rng(8);
    levels::Solver solver;
    int oneWord = 0, wide = 0;
    for (int round = 0; (oneWord < 6 || wide < 6) && round < 2000; ++round) {
        const int side = 7 + rng.Below(2);
        const Board board = RandomBoard(rng, side, 16 + rng.Below(10));
        // 3 bits an offset on 7x7 and 8x8: 21 bars fill the 63 bits of a word.
        const bool fits = board.bars.size() <= 21;
        if ((fits ? oneWord : wide) >= 6 || !solver.Explore(board, 20000, 0).complete) continue;
        ++(fits ? oneWord : wide);
        SCOPED_TRACE("side " + std::to_string(side) + ", " + std::to_string(board.bars.size()) + " bars");
        const auto s = solver.Solve(board, true);
        EXPECT_EQ(s.solvable ? s.moves : -1, ReferenceOptimum(board));
        if (s.solvable) ExpectPlays(board, s.path);
    }
    EXPECT_EQ(oneWord, 6);
    EXPECT_EQ(wide, 6);
}

TEST(Solver, CrowdedLargeBoardsNeedWidePositions) {
    // 11x11 boards with 40 and more bars: their packed positions take three or four words.
    levels::Rng rng(11);
    levels::Solver solver;
    int tried = 0;
    for (int round = 0; tried < 4 && round < 200; ++round) {
        const Board board = RandomBoard(rng, 11, 60);
        // Asking for 60 bars does not guarantee 40, so the count is tested first, which also
        // spares the search on boards that are too sparse.
        if (board.bars.size() < 40 || !solver.Explore(board, 50000, 0).complete) continue;
        ++tried;
        const auto s = solver.Solve(board, true);
        EXPECT_EQ(s.solvable ? s.moves : -1, ReferenceOptimum(board));
        if (s.solvable) ExpectPlays(board, s.path);
    }
    EXPECT_EQ(tried, 4);
}

}  // namespace
