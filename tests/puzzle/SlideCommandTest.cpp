/*
 * Runs slide scripts against a loaded board and checks where bars end up, how many moves count and
 * which errors come back. Run drives the frames by hand, with the runner acting before and after
 * each scene tick, so one slide can span many frames.
 */
#include "BoardFixture.h"
#include "engine/automation/ScriptRunner.h"
#include "puzzle/SlideCommand.h"

namespace boardtest {
namespace {

using engine::ScriptRunner;
using engine::Vec2;

class SlideCommandTest : public BoardTest {
protected:
    // Runs the script to its end (or a frame limit); the exit code.
    int Run(const std::string& script, int maxFrames = 1200) {
        // The result is 2 when the script does not load, -1 when the frame limit runs out, and
        // otherwise the runner's own exit code.
        ScriptRunner runner(*scene, {});
        SlideCommand::Register(runner);
        if (!runner.LoadText(script)) {
            error = runner.Error();
            return 2;
        }
        for (int i = 0; i < maxFrames && !runner.Finished(); ++i) {
            runner.BeforeFrame();
            // A script that finishes in BeforeFrame gets no further tick.
            if (runner.Finished()) break;
            Tick();
            runner.AfterFrame();
        }
        error = runner.Error();
        return runner.Finished() ? runner.ExitCode() : -1;
    }
    std::string error;
};

TEST_F(SlideCommandTest, SlidesBarsThroughPointerEventsAndWaitsForThemToSettle) {
    LoadFirst();
    EXPECT_EQ(Run("slide B 0 2\nslide 0 2 0\n"), 0) << error;
    EXPECT_EQ(BarOf("B")->pos, Vec2(4, 4));
    EXPECT_EQ(board->moveCount(), 2);
    EXPECT_EQ(CountOf("slide"), 2);
    // The second slide won: it waited for the red bar to leave through the gate.
    EXPECT_TRUE(board->Ended());
    EXPECT_NEAR(board->redBar->Rect().localPosition().x, 575.0f + 192.0f, 0.01f);
}

TEST_F(SlideCommandTest, ABlockedSlideMovesAsFarAsTheBarCan) {
    LoadFirst();
    // Five cells are asked for and two are possible; the shortened slide still counts as success.
    EXPECT_EQ(Run("slide 0 5 0\n"), 0) << error;
    EXPECT_EQ(board->redBar->pos, Vec2(2, 3));
    EXPECT_EQ(LogsContaining("slide 0: the bar moved by (2, 0) cells"), 1u);
}

TEST_F(SlideCommandTest, FailsClearlyWithoutSuchABar) {
    LoadFirst();
    // An unknown bar gives exit code 1, while arguments that do not parse give 2.
    EXPECT_EQ(Run("slide Z 1 0\n"), 1);
    EXPECT_NE(error.find("the board has no bar Z"), std::string::npos) << error;
    EXPECT_EQ(board->moveCount(), 0);
}

TEST_F(SlideCommandTest, RejectsArgumentsThatDoNotParse) {
    EXPECT_EQ(Run("slide B up 2\n"), 2);
    EXPECT_NE(error.find("slide KEY DX DY"), std::string::npos) << error;
    EXPECT_EQ(Run("slide B 1\n"), 2);
}

}  // namespace
}  // namespace boardtest
