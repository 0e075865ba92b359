/*
 * Feeds short text scripts to the runner and checks exit codes, error texts and the input that
 * reaches a scene. Harness owns a small scene, a pretend application state and the runner, and
 * joins them through hooks. Its Run method loads a script and then repeats BeforeFrame, a scene
 * tick and AfterFrame until the script ends or the frame limit is reached. A script that cannot be
 * parsed is refused at loading, while a failed expectation ends a running script with exit code 1.
 * Time, Input and Application hold static state, so each Harness resets them when it is built.
 */
#include "engine/automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

using engine::ScriptRunner;

// Counts pointer presses and releases that reach the scene, and what the state is.
struct Harness {
    engine::Scene scene;
    std::string state = "Home";
    int downs = 0, ups = 0, escapes = 0;
    engine::Vec2 lastDown{};
    // Has to come after scene and state: members are built in the order they are declared, and
    // this one takes a reference to the scene and hooks that read the state.
    ScriptRunner runner{scene, Hooks()};

    Harness() {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Application::ResetForTests();
        // Runs inside scene.Tick, so what is counted is the input the scene really sees in that
        // frame.
        scene.AddHook(engine::Scene::Phase::Input, [this] {
            for (const auto& e : engine::Input::PointerEvents()) {
                if (e.action == engine::PointerAction::Down) {
                    ++downs;
                    lastDown = e.position;
                }
                if (e.action == engine::PointerAction::Up) ++ups;
            }
            // Releasing Escape changes the state, which gives a script something to wait for.
            if (engine::Input::GetKeyUp(engine::Key::Escape)) {
                ++escapes;
                state = "Packages";
            }
        });
        auto* panel = scene.CreateObject("Panel");
        // Centred on the canvas, 200 by 100. The button below is placed from this panel's
        // lower-left corner.
        panel->Rect().Place({0.5f, 0.5f}, {200, 100}, {0, 0});
        scene.CreateObject("Button", panel)->Rect().Place({0, 0}, {40, 40}, {20, 20});
        auto* hidden = scene.CreateObject("Hidden");
        hidden->SetActive(false);
        // Two visible nodes of one name, for the cases where a name alone is ambiguous.
        scene.CreateObject("Twin");
        scene.CreateObject("Twin");
    }
    // No hook for capturing frames is set, which is what makes the shot command fail in its test.
    ScriptRunner::Hooks Hooks() {
        ScriptRunner::Hooks h;
        h.stateName = [this] { return state; };
        // The names a script may mention; any other is refused when the script is loaded.
        h.isState = [](const std::string& s) { return s == "Home" || s == "Packages"; };
        return h;
    }
    // Runs frames until the script ends (or a frame limit).
    int Run(const std::string& script, int maxFrames = 2000) {
        // Results: 2 when the script does not load, -1 when the frame limit runs out, otherwise
        // the runner's own exit code.
        if (!runner.LoadText(script)) return 2;
        for (int i = 0; i < maxFrames && !runner.Finished(); ++i) {
            runner.BeforeFrame();
            // The script can end in BeforeFrame, and then no further frame is run.
            if (runner.Finished()) break;
            scene.Tick(1.0 / 60.0);
            runner.AfterFrame();
        }
        return runner.Finished() ? runner.ExitCode() : -1;
    }
};

TEST(ScriptRunner, BadLinesAreRejectedWithFileAndLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait\n", "script:1: usage: wait SECONDS"},
        {"# fine\nwait 1\nbogus 3\n", "script:3: unknown command: bogus"},
        {"tap 1 2 3\n", "script:1: usage: tap NODE | tap X Y"},
        {"drag 1 2 3 x 1\n", "script:1: not a number: x"},
        {"key hyperspace\n", "script:1: unknown key: hyperspace"},
        {"expect state Nowhere\n", "script:1: unknown state: Nowhere"},
        {"waitfor state Home soon\n", "script:1: not a number: soon"},
        {"wait -1\n", "script:1: negative time"},
    };
    for (const Case& c : cases) {
        // A new harness for each case, so no error or input carries over.
        Harness h;
        EXPECT_FALSE(h.runner.LoadText(c.script)) << c.script;
        EXPECT_EQ(h.runner.Error(), c.message);
    }
}

TEST(ScriptRunner, ExpectsPassAndFailWithWhatWasFound) {
    Harness ok;
    EXPECT_EQ(ok.Run("wait 0.1\nexpect state Home\nexpect visible Button\nexpect visible Panel/Button\n"), 0)
        << ok.runner.Error();

    Harness bad;
    // The failed expectation ends the script, so quit is not reached and the result is 1.
    EXPECT_EQ(bad.Run("wait 0.1\nexpect state Packages\nquit\n"), 1);
    EXPECT_EQ(bad.runner.Error(), "script:2: expect state Packages: found Home");

    // Hidden: no visible node by that name or path, however many hidden ones there are.
    Harness hidden;
    // A name or path that does not exist counts as hidden too.
    EXPECT_EQ(hidden.Run("expect hidden Hidden\nexpect hidden Nowhere\nexpect hidden Nowhere/Button\n"), 0)
        << hidden.runner.Error();
    const std::pair<const char*, const char*> shown[] = {
        {"expect hidden Button\n", "script:1: expect hidden Button: found a visible node Button"},
        {"expect hidden Twin\n", "script:1: expect hidden Twin: found 2 visible nodes named Twin"},
        {"expect hidden Panel/Button\n",
         "script:1: expect hidden Panel/Button: found a visible node Panel/Button"},
    };
    for (const auto& [script, message] : shown) {
        Harness h;
        EXPECT_EQ(h.Run(script), 1) << script;
        EXPECT_EQ(h.runner.Error(), message);
    }
}

TEST(ScriptRunner, TapNeedsOneVisibleNode) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap Hidden\n", "script:1: no visible node named Hidden"},
        {"tap Twin\n", "script:1: 2 visible nodes named Twin"},
        {"tap Nowhere/Button\n", "script:1: no node at path: Nowhere/Button"},
    };
    for (const auto& [script, message] : cases) {
        Harness h;
        EXPECT_EQ(h.Run(script), 1) << script;
        EXPECT_EQ(h.runner.Error(), message);
        // The node is looked up before any input is sent, so a failed tap leaves no press behind.
        EXPECT_EQ(h.downs, 0);
    }
}

TEST(ScriptRunner, TapPressesAndReleasesAtTheNodeCentre) {
    Harness h;
    // The wait keeps frames running after the tap, so that the release reaches the scene before
    // the script ends.
    ASSERT_EQ(h.Run("tap Button\nwait 0.05\n"), 0) << h.runner.Error();
    EXPECT_EQ(h.downs, 1);
    EXPECT_EQ(h.ups, 1);
    // Panel centred on a 720x1280 canvas, the button's centre 20,20 above its lower-left.
    EXPECT_FLOAT_EQ(h.lastDown.x, 360 - 100 + 20);
    // 640 is the middle of the canvas and 50 half the panel's height, which gives 610.
    EXPECT_FLOAT_EQ(h.lastDown.y, 640 - 50 + 20);
}

TEST(ScriptRunner, TapByCoordinatesCountsFromTheTopLeft) {
    Harness h;
    ASSERT_EQ(h.Run("tap 100 200\nwait 0.05\n"), 0);
    EXPECT_FLOAT_EQ(h.lastDown.x, 100);
    // Script coordinates count y downwards and the scene counts it upwards: 200 from the top is
    // 1080.
    EXPECT_FLOAT_EQ(h.lastDown.y, 1280 - 200);
}

TEST(ScriptRunner, KeyAndWaitforState) {
    Harness h;
    EXPECT_EQ(h.Run("wait 0.1\nkey escape\nwaitfor state Packages 1\n"), 0) << h.runner.Error();
    EXPECT_EQ(h.escapes, 1);

    // Building a second harness sets the static clock back to zero, so the time checked below
    // belongs to this run alone.
    Harness slow;
    EXPECT_EQ(slow.Run("waitfor state Packages 0.5\n"), 1);
    EXPECT_EQ(slow.runner.Error(), "script:1: waitfor state Packages: found Home");
    EXPECT_NEAR(engine::Time::unscaledTime, 0.5, 0.05);
}

TEST(ScriptRunner, WaitCountsGameSeconds) {
    Harness h;
    ASSERT_EQ(h.Run("wait 1.5\n"), 0);
    // The script can end only on a frame boundary, hence a tolerance of two frames.
    EXPECT_NEAR(engine::Time::unscaledTime, 1.5, 1.0 / 30.0);
}

TEST(ScriptRunner, ShotWithoutCaptureFailsClearly) {
    Harness h;
    EXPECT_EQ(h.Run("shot out.png\n"), 1);
    EXPECT_EQ(h.runner.Error(), "script:1: shot: this backend cannot capture frames");
}

TEST(ScriptRunner, QuitAsksTheApplicationToStop) {
    Harness h;
    EXPECT_EQ(h.Run("quit\n"), 0);
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The quit request is static and would outlive this harness.
    engine::Application::ResetForTests();
}

}  // namespace
