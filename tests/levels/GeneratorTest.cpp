/*
 * Re-derives with the solver what GenerateLevels claims about the levels it returns. The first two
 * tests fix side, move range, count and seed, then hand the result to ExpectGoodLevels, which
 * writes and parses each level again before judging it. The third test runs the generator twice
 * and compares position signatures. The seeds are fixed, so a failing run can be repeated with the
 * same options.
 */
#include <gtest/gtest.h>

#include <set>

#include "levels/Board.h"
#include "levels/Generator.h"
#include "levels/Level.h"
#include "levels/Solver.h"

namespace {

// An ASSERT in here ends only this helper, not the calling test, so callers check the size of the
// result themselves before they index it.
void ExpectGoodLevels(const std::vector<levels::Level>& made, const levels::GenerateOptions& o) {
    levels::Solver solver;
    std::set<std::string> seen;
    int previous = 0;
    for (const auto& generated : made) {
        // What is written is what the game reads back.
        levels::Level level;
        std::string error;
        ASSERT_TRUE(levels::ParseLevel(levels::LevelText(generated), "generated", level, error)) << error;
        ASSERT_TRUE(levels::RuleViolations(level).empty());
        EXPECT_EQ(level.side, o.side);
        EXPECT_GE(level.move, o.minMoves);
        EXPECT_LE(level.move, o.maxMoves);
        EXPECT_GE(level.move, previous);  // easiest first
        previous = level.move;

        const levels::Board board = levels::Board::FromLevel(level);
        EXPECT_EQ(board.bars[static_cast<size_t>(board.red)].line, levels::GateRowFromBottom(o.side));
        EXPECT_EQ(solver.Solve(board).moves, level.move);
        // The farthest position of its set, and every bar matters.
        const auto info = solver.Explore(board, o.maxStates, 0);
        EXPECT_EQ(info.maxDistance, level.move);
        for (size_t b = 0; b < board.bars.size(); ++b) {
            // The red bar is the one that has to leave, so it is not tried as a superfluous one.
            if (static_cast<int>(b) == board.red) continue;
            // Taking a bar away must shorten the solution: a 5-move level that still needs 5 moves
            // without some bar fails here.
            const auto without = solver.Solve(board.Without(b));
            EXPECT_TRUE(!without.solvable || without.moves < level.move) << "bar " << board.bars[b].key;
        }
        EXPECT_TRUE(seen.insert(levels::PositionSignature(level)).second);
        // The flipped position is recorded too, so a later level that is only an earlier one
        // upside down fails. A level symmetrical top to bottom has equal signatures; its second
        // insert fails and the comparison after the || accepts it.
        EXPECT_TRUE(seen.insert(levels::PositionSignature(levels::MirrorTopBottom(level))).second ||
                    levels::PositionSignature(level) ==
                        levels::PositionSignature(levels::MirrorTopBottom(level)));
    }
}

TEST(Generator, SixBySixLevelsSpreadOverTheRange) {
    levels::GenerateOptions o;
    o.side = 6;
    o.minMoves = 3;
    o.maxMoves = 8;
    o.count = 6;
    o.seed = 3;
    levels::Solver solver;
    const auto made = levels::GenerateLevels(o, solver, nullptr);
    // front() and back() below need a non-empty result, hence ASSERT.
    ASSERT_EQ(made.size(), 6u);
    ExpectGoodLevels(made, o);
    EXPECT_EQ(made.front().move, 3);
    EXPECT_EQ(made.back().move, 8);
}

TEST(Generator, BiggerBoardsKeepTheGateRow) {
    for (int side : {7, 8}) {
        levels::GenerateOptions o;
        o.side = side;
        o.minMoves = 4;
        o.maxMoves = 9;
        o.count = 2;
        o.seed = 3;
        o.maxStates = 60000;
        levels::Solver solver;
        const auto made = levels::GenerateLevels(o, solver, nullptr);
        ASSERT_EQ(made.size(), 2u) << side;
        ExpectGoodLevels(made, o);
    }
}

TEST(Generator, AvoidedLevelsAreNotMadeAgain) {
    levels::GenerateOptions o;
    o.side = 6;
    o.minMoves = 3;
    o.maxMoves = 5;
    o.count = 3;
    o.seed = 8;
    levels::Solver solver;
    const auto first = levels::GenerateLevels(o, solver, nullptr);
    // Seed and ranges stay the same, so the avoid list is the only option that differs between the
    // two calls.
    o.avoid = first;
    const auto second = levels::GenerateLevels(o, solver, nullptr);
    std::set<std::string> before;
    for (const auto& l : first) before.insert(levels::PositionSignature(l));
    for (const auto& l : second) EXPECT_FALSE(before.count(levels::PositionSignature(l)));
}

}  // namespace
