/*
 * Checks the order of the steps inside one frame, how exceptions from components and hooks are
 * contained, and how preferences and canvas size follow the scene. Most tests build objects
 * through the fixture, let probes and phase hooks write into the shared journal, call Tick and
 * compare the joined journal with an expected string. What setup wrote is cleared first, so the
 * string covers just the measured frame. The exception test builds its own scenes instead and
 * compares throwing runs with one that throws nothing.
 */
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Input.h"
#include "engine/Prefs.h"

namespace {
using engine::Scene;
using engine::SceneObject;
using enginetest::EngineTest;
using enginetest::Journal;
using enginetest::Probe;

class SceneTest : public EngineTest {};

// Never finishes by itself. The first wait comes before the first note, so the frame that starts
// it shows nothing; from the next frame on it adds two entries per frame, one after the updates
// and one after drawing.
engine::Routine NoteEachStep(Journal* j) {
    for (;;) {
        co_await engine::NextFrame{};
        j->Add("routine");
        co_await engine::EndOfFrame{};
        j->Add("end-of-frame-routine");
    }
}

TEST_F(SceneTest, OneFrameRunsItsStepsInOrder) {
    auto* p = Make("P")->AddComponent<Probe>("P", &journal, true, true);
    // Start runs in the first Tick and not inside AddComponent, so a handler assigned here is
    // still in time.
    p->onStart = [&](Probe& self) { self.StartRoutine(NoteEachStep(&journal)); };
    auto* d = Make("D")->AddComponent<Probe>("D", &journal);
    p->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        SceneObject::Destroy(&d->Object());
    };
    scene->AddHook(Scene::Phase::Input, [&] {
        journal.Add(engine::Input::GetKeyDown(engine::Key::Escape) ? "input(escape)" : "input");
    });
    scene->AddHook(Scene::Phase::Animate, [&] { journal.Add("animate"); });
    scene->AddHook(Scene::Phase::Layout, [&] { journal.Add("layout"); });
    scene->AddHook(Scene::Phase::Draw, [&] { journal.Add("draw"); });
    scene->AddHook(Scene::Phase::EndOfFrame, [&] { journal.Add("end-hook"); });
    // Posted work waits for the next frame and runs there before the input hook.
    engine::MainThread::Post([&] { journal.Add("posted"); });
    engine::Input::PushKey(engine::Key::Escape, true);
    journal.Clear();

    Tick();
    // D is destroyed during P.Update, yet its OnDisable and OnDestroy come after draw and before
    // the end-of-frame hook: Destroy is deferred, so the rest of the frame still has the object.
    EXPECT_EQ(journal.Joined(),
              "posted input(escape) P.Start D.Start P.Update animate P.LateUpdate layout draw D.OnDisable "
              "D.OnDestroy end-hook");
    journal.Clear();
    Tick();
    // One-time work is gone: no posted entry, no Start, and GetKeyDown no longer reports the key
    // pushed before the first frame. The routine started in that frame now resumes at both of its
    // waits.
    EXPECT_EQ(journal.Joined(),
              "input P.Update routine animate P.LateUpdate layout draw end-of-frame-routine end-hook");
}

TEST_F(SceneTest, HooksCanBeRemovedEvenFromInsideAHook) {
    int first = 0, second = 0;
    int secondId = 0;
    // secondId is captured by reference because it gets its value only after this hook is added; a
    // copy would keep 0 and remove the wrong id.
    const int firstId = scene->AddHook(Scene::Phase::Layout, [&] {
        ++first;
        scene->RemoveHook(secondId);  // removed before its turn: it does not run
    });
    // Hooks of one phase run in the order they were added, which gives the first one its chance to
    // remove this one.
    secondId = scene->AddHook(Scene::Phase::Layout, [&] { ++second; });
    Tick();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    scene->RemoveHook(firstId);
    Tick();
    EXPECT_EQ(first, 1);
}

// Throws from one chosen callback; notes each call and whether it went past the throw.
class Thrower : public engine::Cloneable<Thrower> {
public:
    Thrower(std::string kind, Journal* j, bool nonStandard)
        : kind_(std::move(kind)), j_(j), nonStandard_(nonStandard) {
        WantsUpdate();
        WantsLateUpdate();
    }

protected:
    void Awake() override { Step("Awake"); }
    void OnEnable() override { Step("OnEnable"); }
    void Start() override {
        // Started before Step, so a throw from Start does not keep the routine from existing. Its
        // entries must appear in the "Start" run too, as they do in the reference.
        StartRoutine(ThrowingRoutine());
        Step("Start");
    }
    void Update() override { Step("Update"); }
    void LateUpdate() override { Step("LateUpdate"); }
    void OnDisable() override { Step("OnDisable"); }
    void OnDestroy() override { Step("OnDestroy"); }

private:
    engine::Routine ThrowingRoutine() {
        // The wait moves the throw out of Start and into a later resumption, which makes it the
        // routine's own failure.
        co_await engine::NextFrame{};
        j_->Add("T.routine");
        if (kind_ == "routine") throw std::runtime_error("boom-routine");
        j_->Add("T.routine.after");
    }
    // Notes the call, then either throws or notes that it got past. With kind_ "Update", Update
    // leaves "T.Update" without "T.Update.after", while LateUpdate leaves both. The kind "routine"
    // matches no callback here; ThrowingRoutine handles it.
    void Step(const std::string& what) {
        j_->Add("T." + what);
        if (what == kind_) {
            // An int does not derive from std::exception, so a handler for that base class alone
            // would let it through.
            if (nonStandard_) throw 7;
            throw std::runtime_error("boom-" + what);
        }
        j_->Add("T." + what + ".after");
    }
    std::string kind_;
    // Not owned; the journal has to outlive the component.
    Journal* j_;
    bool nonStandard_;
};

TEST_F(SceneTest, AnExceptionEndsOnlyTheCallbackThatThrewIt) {
    const std::vector<std::string> kinds = {"none",       "Awake",     "OnEnable",  "Start",  "Update",
                                            "LateUpdate", "OnDisable", "OnDestroy", "routine"};
    // The same run without a throw is the reference for everyone else's journal.
    auto run = [&](const std::string& kind, bool nonStandard, Journal& j, std::vector<std::string>& lines) {
        // Time is static and shared by the runs, so without the reset a run would continue the
        // clock of the one before.
        engine::Time::Reset();
        lines.clear();
        Scene s;
        SceneObject* o = s.CreateObject("Obj");
        // The thrower sits between two probes on one object, with a third probe on another object,
        // so a throw that skips siblings or other objects shows up as a difference.
        o->AddComponent<Probe>("Before", &j, true, true);
        o->AddComponent<Thrower>(kind, &j, nonStandard);
        o->AddComponent<Probe>("After", &j, true, true);
        s.CreateObject("Other")->AddComponent<Probe>("Other", &j, true, true);
        s.Tick(1.0 / 60);
        s.Tick(1.0 / 60);
        // Switching off and on again gives OnDisable and OnEnable a turn outside a Tick.
        o->SetActive(false);
        o->SetActive(true);
        s.Tick(1.0 / 60);
        SceneObject::DestroyImmediate(o);
        s.Tick(1.0 / 60);
    };
    Journal reference;
    std::vector<std::string> none;
    run("none", false, reference, none);
    ASSERT_TRUE(logs.empty());

    for (const std::string& kind : kinds) {
        for (bool nonStandard : {false, true}) {
            // The routine throws a runtime_error whatever the flag says, so its second variant
            // would repeat the first.
            if (kind == "none" || (kind == "routine" && nonStandard)) continue;
            SCOPED_TRACE(kind + (nonStandard ? " (not a std::exception)" : ""));
            Journal j;
            logs.clear();
            run(kind, nonStandard, j, none);
            // Everyone else ran exactly as without the throw.
            for (const char* other : {"Before.", "After.", "Other."})
                EXPECT_EQ(j.Of(other), reference.Of(other));
            // The thrower lost the rest of that one callback, every time it threw.
            std::vector<std::string> expected;
            for (const auto& line : reference.Of("T.")) {
                // Just the entry after the throw may be missing. The thrower's other callbacks
                // must still run, even after Awake or OnEnable failed.
                const bool isAfter = line == "T." + kind + ".after";
                if (!isAfter) expected.push_back(line);
            }
            EXPECT_EQ(j.Of("T."), expected);
            ASSERT_GE(logs.size(), 1u);
            const std::string what = kind == "routine" ? "routine of " : "";
            std::size_t matching = 0;
            for (const auto& line : logs) {
                EXPECT_NE(line.find("Exception in"), std::string::npos) << line;
                EXPECT_NE(line.find("Thrower"), std::string::npos) << line;
                EXPECT_NE(line.find("'Obj'"), std::string::npos) << line;
                if (kind != "routine") {
                    // The dot and the space delimit the name, so "Update" is not found inside
                    // "LateUpdate".
                    EXPECT_NE(line.find("." + kind + " "), std::string::npos) << line;
                }
                // A thrown int carries no message to look for.
                if (!nonStandard) {
                    EXPECT_NE(line.find("boom-" + kind), std::string::npos) << line;
                }
                ++matching;
            }
            // One log entry per throw: as many as the times the reference run entered that
            // callback.
            EXPECT_EQ(matching, reference.CountOf("T." + kind));
        }
    }
}

TEST_F(SceneTest, AThrowingHookDoesNotStopTheFrame) {
    auto* p = Make("P")->AddComponent<Probe>("P", &journal, false, true);
    scene->AddHook(Scene::Phase::Animate, [] { throw std::runtime_error("hook failed"); });
    scene->AddHook(Scene::Phase::Animate, [] { throw 3; });
    scene->AddHook(Scene::Phase::Animate, [&] { journal.Add("next-hook"); });
    journal.Clear();
    Tick();
    EXPECT_EQ(journal.Joined(), "P.Start next-hook P.LateUpdate");
    EXPECT_EQ(LogsContaining("Exception in frame hook"), 2u);
    // Both failures are logged, but only the runtime_error has text of its own to add.
    EXPECT_EQ(LogsContaining("hook failed"), 1u);
    EXPECT_NE(p, nullptr);
}

TEST_F(SceneTest, ChangedPreferencesAreFlushedAtTheEndOfTheFrame) {
    const auto dir = enginetest::ScratchFolder("bars-scene-flush");
    // Removes what an interrupted earlier run may have left, before Open can read it.
    std::filesystem::remove_all(dir);
    engine::Prefs::Open(dir);
    auto* p = Make("P")->AddComponent<Probe>("P", &journal, true);
    bool dirtyAtEndHook = false;
    p->onUpdate = [](Probe&) { engine::Prefs::SetInt("frames", static_cast<int>(engine::Time::frameCount)); };
    scene->AddHook(Scene::Phase::EndOfFrame, [&] { dirtyAtEndHook = engine::Prefs::Dirty(); });
    Tick();
    // The end-of-frame hook still sees unsaved changes, and after Tick there are none, so the
    // flush comes after those hooks.
    EXPECT_TRUE(dirtyAtEndHook);
    EXPECT_FALSE(engine::Prefs::Dirty());
    engine::Prefs::Close();
    // Closing and opening again makes the value come from the folder and not from memory.
    engine::Prefs::Open(dir);
    EXPECT_EQ(engine::Prefs::GetInt("frames"), 1);
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(SceneTest, CanvasSizeReachesTopLevelRects) {
    SceneObject* full = Make("Full");
    full->Rect().Stretch();
    EXPECT_EQ(full->Rect().rect().width, 720);
    // No Tick follows: a stretched top-level rect takes the new size at once.
    scene->SetCanvasSize({1080, 1920});
    EXPECT_EQ(full->Rect().rect().width, 1080);
    EXPECT_EQ(full->Rect().rect().height, 1920);
    EXPECT_EQ(scene->CanvasRect(), (engine::Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(Scene::Current(), scene.get());
}

}  // namespace
