/*
 * Tests the monkey, which plays by itself for a given time and stops at the first log line that
 * looks like a fault. The line classifier is checked alone against a table; the rest drives a
 * small scene frame by frame through a script runner. Exit codes tell the outcomes apart: 0 for a
 * full run, 1 for a fault, 2 for a refused script.
 */
#include "app/MonkeyCommand.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"
#include "shared/TestSupport.h"

namespace {

TEST(MonkeyCommand, TellsFaultLinesFromTheGamesOwn) {
    // The harmless lines matter as much as the faults, since a false match would end a good run.
    // Two of them sit close to real ones: preferences loaded from the backup are normal, while
    // preferences not saved are a fault.
    const std::pair<const char*, bool> cases[] = {
        {"Exception in Bar.OnEndDrag: vector::_M_range_check", true},
        {"Sprite not found: Sprites/Star", true},
        {"SetParent would make a cycle: Canvas/Home", true},
        {"Screen swap: the hide animation of Home did not end", true},
        {"Preferences not saved: cannot write in /data", true},
        {"None Home Packages ", false},
        {"slide A: the bar moved by (0, 1) cells", false},
        {"OpenURL: https://example.org/privacy", false},
        {"Preferences loaded from the backup", false},
        {"Monkey: 10 actions in 5 s; screens Home", false},
    };
    for (const auto& [line, fault] : cases) EXPECT_EQ(MonkeyCommand::LooksLikeAFault(line), fault) << line;
}

// A scene with one button in the middle of the canvas, played by the monkey.
class MonkeyRun : public testing::Test {
protected:
    // The reset comes before the scene is filled, so each test starts from clean global state, and
    // TearDown resets it again for whatever runs next.
    void SetUp() override {
        testsupport::ResetGame();
        scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::SceneObject* panel = scene.CreateObject("Panel");
        panel->Rect().Place({0.5f, 0.5f}, {600, 1000});
        panel->AddComponent<engine::Image>();
        engine::SceneObject* node = scene.CreateObject("Button", panel);
        node->Rect().Place({0.5f, 0.5f}, {400, 600});
        node->AddComponent<engine::Image>();
        button = node->AddComponent<engine::Button>();
    }
    void TearDown() override { testsupport::ResetGame(); }

    // Returns the runner's exit code, 2 when the text is refused at loading, or -1 when the script
    // has not finished within the frame limit.
    int Run(const std::string& script) {
        engine::ScriptRunner::Hooks hooks;
        hooks.hitTest = [this](engine::Vec2 p) { return engine::UiRaycaster::Raycast(scene, p); };
        engine::ScriptRunner runner(scene, hooks);
        // Registered before the text is loaded, so the script can name the command. The fixed seed
        // 5 makes runs repeatable.
        MonkeyCommand::Register(runner, 5);
        if (!runner.LoadText(script)) return 2;
        // 7200 frames of 1/60 second are 120 seconds of game time, twice the longest script here.
        for (int frame = 0; frame < 60 * 120 && !runner.Finished(); ++frame) {
            runner.BeforeFrame();
            // A script that ends before the frame gets no further tick.
            if (runner.Finished()) break;
            scene.Tick(1.0 / 60.0);
            runner.AfterFrame();
        }
        // Copied out because the runner is gone once this returns.
        error = runner.Error();
        return runner.Finished() ? runner.ExitCode() : -1;
    }

    engine::Scene scene;
    engine::Button* button = nullptr;
    std::string error;
};

TEST_F(MonkeyRun, PlaysForItsTimeAndSaysWhatItDid) {
    int presses = 0;
    button->onClick.Add(this, [&] { ++presses; });
    // Must be in place before the run to catch the summary line.
    testsupport::LogCapture log;
    EXPECT_EQ(Run("monkey 20\n"), 0) << error;
    EXPECT_GE(engine::Time::unscaledTime, 20.0);
    EXPECT_GT(presses, 0);
    EXPECT_TRUE(log.Contains("Monkey: ")) << "the summary, with the memory figures";
    EXPECT_TRUE(log.Contains("MB at the end"));
}

TEST_F(MonkeyRun, AFaultLoggedAfterAnActionEndsTheRun) {
    // The handler itself works; only its log line, of a form the table above counts as a fault,
    // can end the run.
    button->onClick.Add(this, [] { engine::Log::Info("Exception in Probe.OnClick: boom"); });
    EXPECT_EQ(Run("monkey 60\n"), 1);
    EXPECT_NE(error.find("Exception in Probe.OnClick: boom"), std::string::npos) << error;
    EXPECT_NE(error.find("after action"), std::string::npos) << error;
    EXPECT_LT(engine::Time::unscaledTime, 60.0) << "stopped at the fault";
}

TEST_F(MonkeyRun, RefusesABadDuration) {
    // A missing, a negative and a non-numeric duration; each gives 2, not the 1 of a fault found
    // in play.
    for (const char* script : {"monkey\n", "monkey -3\n", "monkey soon\n"})
        EXPECT_EQ(Run(script), 2) << script;
}

}  // namespace
