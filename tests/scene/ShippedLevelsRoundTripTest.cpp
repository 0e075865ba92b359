// Every shipped level, end to end: the level tool's solver finds a shortest solution,
// the game's own reader (LevelLayout) and board rules replay it move by move, the last move wins with
// three stars, and the progress it records survives a save and a reload of the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/RunState.h"
#include "levels/Board.h"
#include "levels/Level.h"
#include "levels/Solver.h"
#include "progress/LevelGroup.h"
#include "puzzle/BarState.h"
#include "puzzle/BoardRules.h"
#include "puzzle/LevelLayout.h"

namespace {
namespace fs = std::filesystem;
using UITemplate::LevelGroup;

// World and level numbers start at 1, in the file names as in the game's loader, so GROUPS is
// indexed with world - 1. The order of its names must match the world numbers.
constexpr int WORLDS = 4;
constexpr int LEVELS = 50;
const char* const GROUPS[WORLDS] = {"BeginnerLevelGroup", "EasyLevelGroup", "MediumLevelGroup",
                                    "HardLevelGroup"};

// The game's view of a level: its bars, keyed, on the board rules.
struct GameBoard {
    // Each bar has its own allocation, so the pointers in byKey stay valid while this vector
    // grows.
    std::vector<std::unique_ptr<BarState>> bars;
    std::map<std::string, BarState*> byKey;
    BoardRules rules;

    // The order matters: the rules get their size and design move first, then the bars, and the
    // limits are worked out last, when all the bars that can block each other are in place.
    GameBoard(int world, int level) {
        const LevelLayout layout = LevelLayout::Load(world, level);
        rules.Reset(layout.matrixSize, layout.designMove);
        for (const BarState& state : layout.bars) {
            auto bar = std::make_unique<BarState>(state);
            rules.AddBar(*bar);
            byKey[bar->key] = bar.get();
            bars.push_back(std::move(bar));
        }
        rules.UpdateBarLimit();
    }
};

class ShippedLevels : public testing::Test {
protected:
    // The resource root is global, so the old one is kept for TearDown. The store's folder carries
    // the process id, which keeps parallel runs apart, and is emptied first in case an earlier
    // process with the same id left files there.
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        dir_ = fs::temp_directory_path() / ("bars-roundtrip-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        engine::Prefs::Open(dir_);
        engine::RunState::Reset();
    }
    void TearDown() override {
        // The store is closed before its folder is deleted under it.
        engine::Prefs::Close();
        fs::remove_all(dir_);
        engine::RunState::Reset();
        engine::Resources::SetRoot(previousRoot_);
    }
    fs::path dir_, previousRoot_;
};

TEST_F(ShippedLevels, EachSolutionReplaysOnTheGameRulesAndItsProgressIsKept) {
    levels::Solver solver;
    for (int world = 1; world <= WORLDS; ++world) {
        auto group = LevelGroup::Load(GROUPS[world - 1]);
        ASSERT_NE(group, nullptr) << GROUPS[world - 1];
        for (int level = 1; level <= LEVELS; ++level) {
            SCOPED_TRACE("world " + std::to_string(world) + " level " + std::to_string(level));
            const fs::path file = fs::path(BARS_RESOURCE_DIR) / "Levels" / ("world" + std::to_string(world)) /
                                  ("level_" + std::to_string(level) + ".json");
            levels::Level parsed;
            std::string error;
            ASSERT_TRUE(levels::ReadLevelFile(file, parsed, error)) << error;
            const levels::Board board = levels::Board::FromLevel(parsed);
            const levels::Solution solution = solver.Solve(board, true);
            ASSERT_TRUE(solution.solvable);

            GameBoard game(world, level);
            // The design move stored with a level must equal the length of its shortest solution.
            // The checks after the replay, equal move counts and three stars, build on this.
            ASSERT_EQ(static_cast<int>(solution.path.size()), game.rules.DesignMove());
            for (std::size_t i = 0; i < solution.path.size(); ++i) {
                const levels::Move& m = solution.path[i];
                // The solver names a bar by its index on its own board. The key carries it over to
                // the game's bar, so the two readers need not keep the bars in the same order.
                BarState* bar = game.byKey.at(board.bars[static_cast<std::size_t>(m.bar)].key);
                // The target is counted from where the earlier drops left the bar, and only along
                // its own axis: a horizontal bar at x = 1 with a delta of 3 goes to x = 4 and
                // keeps its y.
                engine::Vec2 to = bar->pos;
                (bar->isHorizontal ? to.x : to.y) += static_cast<float>(m.delta);
                const float start = bar->isHorizontal ? to.x : to.y;
                // The game's limits allow every slide of the shortest solution.
                ASSERT_GE(start, game.rules.LowestStart(*bar)) << "move " << i << " of bar " << bar->key;
                ASSERT_LE(start, game.rules.HighestStart(*bar)) << "move " << i << " of bar " << bar->key;
                const BoardRules::DropResult r = game.rules.Drop(*bar, to);
                ASSERT_TRUE(r.moved) << "move " << i;
                // The win must come with the last move and no sooner: in a path of five moves, i =
                // 0 to 3 must not win and i = 4 must.
                ASSERT_EQ(r.won, i + 1 == solution.path.size()) << "move " << i;
            }
            EXPECT_EQ(game.rules.MoveCount(), game.rules.DesignMove());
            EXPECT_EQ(game.rules.Stars(), 3);
            group->SetLevelCompleted(level, 0.0f, game.rules.Stars(), game.rules.MoveCount());
        }
        EXPECT_EQ(group->CompletedLevel(), LEVELS);
    }

    // What was recorded is on disk: a fresh store reads it back.
    ASSERT_TRUE(engine::Prefs::Save());
    // The same folder is opened again after the run state is reset, so the groups loaded below get
    // their progress from the saved file and not from memory.
    engine::Prefs::Close();
    engine::Prefs::Open(dir_);
    engine::RunState::Reset();
    for (int world = 1; world <= WORLDS; ++world) {
        auto group = LevelGroup::Load(GROUPS[world - 1]);
        EXPECT_EQ(group->CompletedLevel(), LEVELS) << GROUPS[world - 1];
        // The first, a middle and the last level stand for the rest. A best move that was not kept
        // would come back as the default -1, which no design move equals.
        for (int level : {1, 25, 50}) {
            GameBoard game(world, level);
            EXPECT_EQ(group->GetBestMove(level, -1), game.rules.DesignMove())
                << GROUPS[world - 1] << " " << level;
        }
    }
}

}  // namespace
