// One whole game as a player plays it: the built `bars` program, headless, follows a
// script from the home screen through the packages and the level list to the first
// shipped level, solves it with the level tool's optimal moves (the move counter checked
// after each), sees the level-clear screen with its three stars, goes on to level 2,
// and quits. Then the progress the program stored is read back from its data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <vector>
#include "shared/TestSupport.h"

#include <unistd.h>

#include "scene/LevelSolution.h"

namespace fs = std::filesystem;

namespace {

using scenetest::DesignMoves;
using scenetest::ReadFile;
using scenetest::Slide;
using scenetest::Solve;

// The test solves level 1, writes the moves into a script together with the taps and checks around
// them, runs bars on it, and compares the stored prefs with the level's design count. Both the
// script and the seeded prefs must be on disk before the run. The design count ties the parts
// together: it is the length of the solution, the counter's total on screen and the best move
// count stored afterwards.
class PlayThroughTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id alone names the folder, so tests added to this fixture would share it in
        // turn, each clearing it in SetUp.
        folder = fs::temp_directory_path() / ("bars-playthrough-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(PlayThroughTest, FromTheHomeScreenThroughTheFirstLevelToTheSecond) {
    const fs::path bars = fs::path(BARS_BINARY_DIR) / "src" / "bars";
    // These checks stop the test with a clear message before a missing file can show up as a
    // failed run.
    ASSERT_TRUE(fs::exists(bars)) << "the program is not built: " << bars;
    const fs::path levels = fs::path(BARS_RESOURCE_DIR) / "Levels" / "world1";
    ASSERT_TRUE(fs::exists(levels / "level_1.json")) << "no shipped level 1 in " << levels;
    ASSERT_TRUE(fs::exists(levels / "level_2.json")) << "no shipped level 2 in " << levels;

    std::string error;
    const std::vector<Slide> solution = Solve(levels / "level_1.json", error);
    ASSERT_FALSE(solution.empty()) << "level 1 is not solved: " << error;
    const int design = DesignMoves(levels / "level_1.json");
    // The script expects the design count as the number of moves made. A solution of 4 moves
    // against a design of 5 would end with 4 on the level-clear screen while the script looked for
    // 5.
    ASSERT_EQ(static_cast<int>(solution.size()), design) << "level 1's design count is its optimum";
    const int design2 = DesignMoves(levels / "level_2.json");
    ASSERT_GT(design2, 0);

    std::ostringstream script;
    // Every tap follows a waitfor on its own target, because a screen's state can be reached
    // before its buttons are ready for a tap.
    script << "waitfor NewGameButton 20\n"
              "tap NewGameButton\n"
              "waitfor state Packages\n"
              "waitfor Package1\n"
              "tap Package1\n"
              "waitfor state Levels\n"
              "waitfor Level1\n"
              "tap Level1\n"
              "waitfor state GamePlay\n"
              "waitfor PauseButton\n"
              "expect text MoveText 0/"
           << design << "\n";
    for (std::size_t i = 0; i < solution.size(); ++i) {
        script << "slide " << solution[i].key << " " << solution[i].dx << " " << solution[i].dy << "\n";
        // The last slide gets no counter check, since it ends the level. With three moves the
        // script checks 1/3 and 2/3, then waits for LevelClear.
        if (i + 1 < solution.size()) script << "expect text MoveText " << i + 1 << "/" << design << "\n";
    }
    script << "waitfor state LevelClear\n"
              "waitfor NextButton\n"
              "expect text MovesValue "
           << design
           << "\n"
              "expect text BestMovesValue "
           << design
           << "\n"
              "wait 1.5\n"
              "expect visible Canvas/LevelClear/Content/Card/Stars/Star1/Full\n"
              "expect visible Canvas/LevelClear/Content/Card/Stars/Star2/Full\n"
              "expect visible Canvas/LevelClear/Content/Card/Stars/Star3/Full\n"
              "tap NextButton\n"
              "waitfor state GamePlay\n"
              "waitfor PauseButton\n"
              "expect text Canvas/GamePlay/Title Level 2\n"
              "expect text MoveText 0/"
           << design2 << "\nquit\n";
    std::ofstream(folder / "play.txt") << script.str();
    std::ofstream(folder / "data" / "prefs.json") << testsupport::QuietPrefs();

    std::ostringstream command;
    // Streaming a filesystem path puts it in double quotes, so a folder name with spaces stays one
    // shell argument.
    command << bars << " --headless --max-seconds 120 --data-dir " << folder / "data"
            << " --script " << folder / "play.txt"
            << " > " << folder / "run.log"
            << " 2>&1";
    const int status = std::system(command.str().c_str());
    ASSERT_EQ(status, 0) << "the run failed; the script and its log are in " << folder << ":\n"
                         << ReadFile(folder / "run.log").substr(0, 4000);

    const nlohmann::json prefs =
        nlohmann::json::parse(ReadFile(folder / "data" / "prefs.json"), nullptr, false);
    // Text that does not parse comes back as a discarded value, which fails here before the
    // lookups below.
    ASSERT_TRUE(prefs.is_object()) << "prefs.json does not read";
    // The default of -1 cannot equal an expected value, so a key that was never written fails like
    // a wrong one.
    EXPECT_EQ(prefs.value("Completed_BEGINNER", -1), 1);
    EXPECT_EQ(prefs.value("Beginnernum_star_level_1", -1), 3);
    EXPECT_EQ(prefs.value("Beginnerbest_move_level_1", -1), design);
    EXPECT_GT(prefs.value("AverageTime_BEGINNER", -1.0), 0.0) << "the time played on level 1";
    // Level 2 was opened and left without a move, so neither of its result keys may exist.
    EXPECT_FALSE(prefs.contains("Beginnerbest_move_level_2")) << "level 2 is not played";
    EXPECT_FALSE(prefs.contains("Beginnernum_star_level_2"));
    EXPECT_TRUE(prefs.contains("GameSave")) << "the record is saved when the program ends";
}

}  // namespace
