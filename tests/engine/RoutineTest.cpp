/*
 * Starts coroutines on a Probe component and drives them with Tick, then checks at which frame
 * each step ran, when waiting ends and when the coroutine frame is freed. Routine bodies write
 * "tag@frame" lines to a journal, and the tests compare those lines exactly. Two global counters
 * watch lifetime: one for bodies that have begun, one for copied arguments. A routine runs at once
 * inside StartRoutine up to its first wait, so its first line carries the frame of the caller and
 * not the next one.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::Time;
using enginetest::EngineTest;
using enginetest::Journal;
using enginetest::Probe;

// Counts coroutine frames alive: a local of every test routine.
int g_framesAlive = 0;
// Being a local, it is built when the body takes its first step, so a routine that was refused
// before running is not counted here. Copying is deleted to keep the count at one per running
// body.
struct FrameLocal {
    FrameLocal() { ++g_framesAlive; }
    ~FrameLocal() { --g_framesAlive; }
    FrameLocal(const FrameLocal&) = delete;
    FrameLocal& operator=(const FrameLocal&) = delete;
};

// Counts copies of a routine argument: the one in a coroutine frame dies with the frame,
// even when the body never ran.
int g_argsAlive = 0;
// The declared copy constructor suppresses the implicit move, so moving an argument into the
// coroutine frame is counted as a copy too and the total stays balanced.
struct CountedArg {
    CountedArg() { ++g_argsAlive; }
    CountedArg(const CountedArg&) { ++g_argsAlive; }
    ~CountedArg() { --g_argsAlive; }
};

// The parameter is taken by value so that the coroutine frame holds its own copy; the co_await is
// what makes this function a coroutine at all.
Routine NeverStarted(CountedArg) {
    co_await NextFrame{};
}

// Reads the frame counter at the moment of the call, so a tag built before a wait shows the
// earlier frame.
std::string At(const std::string& tag) {
    return tag + "@" + std::to_string(Time::frameCount);
}

// Logs once before each wait and once after the last: waits = 3 started in frame 0 gives tag@0,
// tag@1, tag@2 and tag.done@3. The tag is passed by value because a reference to the caller's
// temporary would dangle after the first wait; the journal is only pointed at and must outlive the
// routine.
Routine Steps(Journal* j, std::string tag, int waits) {
    FrameLocal local;
    for (int i = 0; i < waits; ++i) {
        j->Add(At(tag));
        co_await NextFrame{};
    }
    j->Add(At(tag + ".done"));
}

// Has no end of its own, so its frame goes away only when something stops it or its owner or scene
// is lost.
Routine Forever(Journal* j, std::string tag) {
    FrameLocal local;
    for (;;) {
        j->Add(At(tag));
        co_await NextFrame{};
    }
}

// Several tests end with a routine still suspended. The counter is therefore read after the base
// TearDown, by which time those frames must have been released too.
class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_framesAlive = 0;
        // This probe gets no journal, so its own lifecycle calls do not mix with the routine lines
        // that the tests compare in full.
        owner = Make("Owner")->AddComponent<Probe>("Owner", nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        EXPECT_EQ(g_framesAlive, 0) << "a routine frame outlived its scene";
    }
    Probe* owner = nullptr;
};

TEST_F(RoutineTest, NextFrameRunsAtOnceToTheFirstWaitThenOncePerFrame) {
    RoutineHandle h = owner->StartRoutine(Steps(&journal, "R", 3));
    EXPECT_TRUE(h.Running());
    EXPECT_EQ(g_framesAlive, 1);
    Tick(4);
    // The start itself supplies R@0, and ticks 1 to 3 supply the rest. The fourth tick shows that
    // a finished routine adds nothing more.
    EXPECT_EQ(journal.Of("R"), (std::vector<std::string>{"R@0", "R@1", "R@2", "R.done@3"}));
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(g_framesAlive, 0);
    EXPECT_EQ(scene->RoutineCount(), 0u);

    // Started from Update: the first step in that frame, the next one a frame later.
    auto* starter = Make("Starter")->AddComponent<Probe>("S", &journal, true);
    starter->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        self.StartRoutine(Steps(&journal, "U", 1));
    };
    journal.Clear();
    Tick(2);
    // Four ticks have passed, so the next Update belongs to frame 5. A routine started there must
    // not be resumed again within that same frame.
    EXPECT_EQ(journal.Of("U"), (std::vector<std::string>{"U@5", "U.done@6"}));
}

Routine WaitThenNote(Journal* j, bool realtime, float seconds) {
    FrameLocal local;
    if (realtime)
        co_await engine::WaitForSecondsRealtime{seconds};
    else
        co_await engine::WaitForSeconds{seconds};
    j->Add(At("woke"));
}

TEST_F(RoutineTest, TimedWaitsFollowScaledOrUnscaledTime) {
    // Frame numbers count from the start in frame 1: 0.5 s is 30 frames of 1/60 s, so it wakes in
    // frame 31. At half speed the same wait takes 60 frames (61), and at double speed 15 (16). As
    // a double, 0.2f is slightly above 0.2; the expected 13 pins that this tiny excess does not
    // cost a further frame.
    struct Case {
        const char* name;
        float timeScale;
        bool realtime;
        float seconds;
        int frame;  // the frame (of 1/60 s) that resumes it, started in frame 1; 0: never
    };
    const std::vector<Case> cases = {
        {"scaled, normal speed", 1.0f, false, 0.5f, 31},
        {"scaled, half speed", 0.5f, false, 0.5f, 61},
        {"scaled, double speed", 2.0f, false, 0.5f, 16},
        {"scaled, a float duration that is not exact in binary", 1.0f, false, 0.2f, 13},
        {"scaled, paused game never wakes", 0.0f, false, 0.5f, 0},
        {"realtime ignores the time scale", 0.5f, true, 0.5f, 31},
        {"realtime while paused", 0.0f, true, 0.2f, 13},
        {"a zero wait still waits for the next frame", 1.0f, false, 0.0f, 2},
        {"a zero realtime wait too", 0.0f, true, 0.0f, 2},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Time is static and shared by all scenes, so each case has to rewind the frame count and
        // then set its own scale before its scene exists.
        Time::Reset();
        Time::timeScale = tc.timeScale;
        // Declared before the scene so that it is destroyed after it: in the paused case the scene
        // still holds a suspended routine with a pointer to this journal.
        Journal j;
        engine::Scene s;
        auto* p = s.CreateObject("O")->AddComponent<Probe>("P", nullptr);
        p->onStart = [&](Probe& self) { self.StartRoutine(WaitThenNote(&j, tc.realtime, tc.seconds)); };
        // Stops at the first line written. The cap of 200 is far above the slowest wake-up, frame
        // 61, and it ends the paused case, which never writes.
        for (int f = 0; f < 200 && j.lines.empty(); ++f) s.Tick(1.0 / 60);
        if (tc.frame == 0)
            EXPECT_TRUE(j.lines.empty()) << j.Joined();
        else
            EXPECT_EQ(j.Joined(), "woke@" + std::to_string(tc.frame));
    }
    // Puts back the normal speed, since the last case leaves the shared scale at 0.
    Time::timeScale = 1.0f;
}

Routine AtEndOfFrame(Journal* j) {
    FrameLocal local;
    j->Add("routine.start");
    co_await engine::EndOfFrame{};
    j->Add(At("routine.end-of-frame"));
    // This wait begins while the end-of-frame phase is already running. It must be held over to
    // the next frame's phase and not be served again in the current one.
    co_await engine::EndOfFrame{};
    j->Add(At("routine.end-of-next-frame"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDrawing) {
    auto* p = Make("P")->AddComponent<Probe>("P", &journal, true, true);
    // Gets the probe's first-frame lifecycle calls out of the way; Clear then drops them, so that
    // the comparison starts with a plain Update.
    Tick();
    p->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        self.StartRoutine(AtEndOfFrame(&journal));
    };
    scene->AddHook(engine::Scene::Phase::Draw, [&] { journal.Add("draw"); });
    scene->AddHook(engine::Scene::Phase::EndOfFrame, [&] { journal.Add("hook.end"); });
    journal.Clear();
    Tick(2);
    // The start line falls between P.Update and P.LateUpdate because StartRoutine runs the body
    // inside Update. The routine then wakes in the same frame, after the draw hook but before the
    // end-of-frame hook.
    EXPECT_EQ(
        journal.Joined(),
        "P.Update routine.start P.LateUpdate draw routine.end-of-frame@2 hook.end P.Update P.LateUpdate draw "
        "routine.end-of-next-frame@3 hook.end");
}

Routine Inner(Journal* j, int frames) {
    FrameLocal local;
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    j->Add(At("inner.done"));
}

// The inner routine belongs to the same owner and keeps its own schedule. Waiting on its handle
// only holds back the outer one.
Routine Outer(Journal* j, Probe* self, bool awaitFinished) {
    FrameLocal local;
    j->Add(At("outer.start"));
    RoutineHandle inner = self->StartRoutine(Inner(j, 3));
    j->Add(At("outer.started-inner"));
    co_await inner;
    j->Add(At("outer.after-inner"));
    if (awaitFinished) {
        co_await inner;  // already finished: no wait
        // An empty handle counts as finished, so this does not suspend either.
        co_await RoutineHandle{};
        j->Add(At("outer.after-finished"));
    }
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesAfterItEnds) {
    owner->StartRoutine(Outer(&journal, owner, true));
    EXPECT_EQ(g_framesAlive, 2);
    Tick(5);
    EXPECT_EQ(journal.Of("outer.start@0").size(), 1u);
    const auto lines = journal.Joined();
    // The inner routine runs at once up to its first wait, inside the outer one.
    EXPECT_EQ(journal.lines[0], "outer.start@0");
    EXPECT_EQ(journal.lines[1], "outer.started-inner@0");
    EXPECT_EQ(journal.lines[2], "inner.done@3");
    // Both frames are accepted, because whether the outer routine is looked at before or after the
    // inner one ends within a frame is left open.
    EXPECT_TRUE(journal.lines[3] == "outer.after-inner@3" || journal.lines[3] == "outer.after-inner@4")
        << lines;
    // Compares the part from '@' onward: the two waits on finished handles must not have moved the
    // routine to a later frame.
    EXPECT_EQ(journal.lines[4], "outer.after-finished" + journal.lines[3].substr(journal.lines[3].find('@')));
    EXPECT_EQ(g_framesAlive, 0);
}

TEST_F(RoutineTest, StoppingFreesTheFrame) {
    RoutineHandle a = owner->StartRoutine(Forever(&journal, "A"));
    RoutineHandle b = owner->StartRoutine(Forever(&journal, "B"));
    RoutineHandle c = owner->StartRoutine(Forever(&journal, "C"));
    Tick();
    EXPECT_EQ(g_framesAlive, 3);
    owner->StopRoutine(a);
    EXPECT_FALSE(a.Running());
    // The frame is gone as soon as StopRoutine returns, without waiting for another tick.
    EXPECT_EQ(g_framesAlive, 2);
    owner->StopRoutine(a);  // twice is harmless
    auto* stranger = Make("Stranger")->AddComponent<Probe>("X", nullptr);
    stranger->StopRoutine(b);  // not its routine
    EXPECT_TRUE(b.Running());
    Tick();
    owner->StopAllRoutines();
    EXPECT_FALSE(b.Running());
    EXPECT_FALSE(c.Running());
    EXPECT_EQ(g_framesAlive, 0);
    Tick(2);
    EXPECT_EQ(journal.Of("A"), (std::vector<std::string>{"A@0", "A@1"}));
    EXPECT_EQ(journal.Of("B"), (std::vector<std::string>{"B@0", "B@1", "B@2"}));
    EXPECT_EQ(scene->RoutineCount(), 0u);
}

// Each case takes the owner away by a different route and expects the same result: both routines
// end, and bringing the owner back does not revive them. Where the probe is destroyed there is no
// restore function, since the reference would dangle.
TEST_F(RoutineTest, LosingTheOwnerStopsItsRoutines) {
    struct Case {
        const char* name;
        std::function<void(Probe&)> loseOwner;
        std::function<void(Probe&)> restore;
    };
    const std::vector<Case> cases = {
        {"deactivated", [](Probe& p) { p.Object().SetActive(false); },
         [](Probe& p) { p.Object().SetActive(true); }},
        {"parent deactivated", [](Probe& p) { p.Object().Parent()->SetActive(false); },
         [](Probe& p) { p.Object().Parent()->SetActive(true); }},
        {"disabled", [](Probe& p) { p.SetEnabled(false); }, [](Probe& p) { p.SetEnabled(true); }},
        {"destroyed at the end of the frame", [](Probe& p) { SceneObject::Destroy(&p.Object()); }, nullptr},
        {"destroyed at once", [](Probe& p) { SceneObject::DestroyImmediate(&p.Object()); }, nullptr},
        {"parent destroyed", [](Probe& p) { SceneObject::DestroyImmediate(p.Object().Parent()); }, nullptr},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Journal j;
        const std::string parentName = std::string("Parent ") + tc.name;
        SceneObject* parent = Make(parentName);
        auto* p = Make("Child", parent)->AddComponent<Probe>("P", nullptr);
        RoutineHandle h = p->StartRoutine(Forever(&j, "R"));
        // A second kind of wait: after one tick this routine is parked for the end of a frame
        // while the other is parked for the next frame, so both waiting places must be emptied.
        p->StartRoutine(AtEndOfFrame(&j));
        Tick();
        ASSERT_EQ(g_framesAlive, 2);
        tc.loseOwner(*p);
        Tick();
        EXPECT_FALSE(h.Running());
        EXPECT_EQ(g_framesAlive, 0);
        const std::size_t seen = j.lines.size();
        if (tc.restore) tc.restore(*p);
        Tick(2);
        EXPECT_EQ(j.lines.size(), seen) << "a stopped routine came back: " << j.Joined();
        // Cases that leave the parent alive are cleaned up here. Where the parent was destroyed,
        // Find returns null and nothing is left to do.
        if (SceneObject* left = scene->Find(parentName)) SceneObject::DestroyImmediate(left);
    }
}

// The handle exists only after StartRoutine returns, yet arguments are bound before that, so it is
// shared through a pointer. The first wait is needed: until then *me is still empty.
Routine StopsItself(Journal* j, Probe* self, std::shared_ptr<RoutineHandle> me) {
    FrameLocal local;
    co_await NextFrame{};
    j->Add("before-stop");
    self->StopRoutine(*me);
    j->Add("after-stop");  // the rest of this step still runs
    // Having been stopped, the routine ends at this wait: its frame is freed instead of being
    // resumed.
    co_await NextFrame{};
    j->Add("never");
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    auto me = std::make_shared<RoutineHandle>();
    *me = owner->StartRoutine(StopsItself(&journal, owner, me));
    Tick(3);
    EXPECT_EQ(journal.Of("before"), std::vector<std::string>{"before-stop"});
    EXPECT_EQ(journal.Of("after"), std::vector<std::string>{"after-stop"});
    EXPECT_TRUE(journal.Of("never").empty());
    EXPECT_FALSE(me->Running());
    EXPECT_EQ(g_framesAlive, 0);
}

Routine StopsAllOfItsOwner(Probe* self) {
    FrameLocal local;
    co_await NextFrame{};
    self->StopAllRoutines();
    co_await NextFrame{};
    ADD_FAILURE() << "resumed after StopAllRoutines";
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideOne) {
    owner->StartRoutine(Forever(&journal, "F"));
    owner->StartRoutine(StopsAllOfItsOwner(owner));
    Tick(3);
    EXPECT_EQ(g_framesAlive, 0);
    // F was started first, so it takes its step in frame 1 before the other routine stops
    // everything: F@0 and F@1.
    EXPECT_EQ(journal.Of("F").size(), 2u) << journal.Joined();
}

Routine Throws(Journal* j) {
    FrameLocal local;
    co_await NextFrame{};
    j->Add("throwing");
    throw std::runtime_error("bad step");
}

// The exception must not escape from Tick. It is logged once, with the component type, the object
// name and the message, while the other routine goes on to log in frames 0 to 3.
TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    owner->StartRoutine(Throws(&journal));
    RoutineHandle other = owner->StartRoutine(Forever(&journal, "F"));
    Tick(3);
    EXPECT_EQ(LogsContaining("Exception in routine of"), 1u);
    EXPECT_EQ(LogsContaining("Probe"), 1u);
    EXPECT_EQ(LogsContaining("'Owner'"), 1u);
    EXPECT_EQ(LogsContaining("bad step"), 1u);
    EXPECT_TRUE(other.Running());
    EXPECT_EQ(journal.Of("F").size(), 4u);
    EXPECT_EQ(g_framesAlive, 1);
}

Routine DestroysItsOwner(Journal* j, Probe* self) {
    FrameLocal local;
    co_await NextFrame{};
    // From here on self points at a destroyed component and must not be used; the journal belongs
    // to the test and stays valid.
    SceneObject::DestroyImmediate(&self->Object());
    j->Add("owner-gone");
    co_await NextFrame{};
    j->Add("never");
}

Routine ThrowsAfterDestroyingItsOwner(Probe* self) {
    FrameLocal local;
    co_await NextFrame{};
    SceneObject::DestroyImmediate(&self->Object());
    // The error is reported after the owner is gone, so the log line cannot depend on reading the
    // owner at that time.
    throw std::runtime_error("after the owner");
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    owner->StartRoutine(DestroysItsOwner(&journal, owner));
    auto* second = Make("Second")->AddComponent<Probe>("S", nullptr);
    second->StartRoutine(ThrowsAfterDestroyingItsOwner(second));
    Tick(3);
    EXPECT_EQ(journal.Of("owner-gone").size(), 1u);
    EXPECT_TRUE(journal.Of("never").empty());
    EXPECT_EQ(scene->Find("Owner"), nullptr);
    EXPECT_EQ(scene->Find("Second"), nullptr);
    EXPECT_EQ(LogsContaining("after the owner"), 1u);
    EXPECT_EQ(g_framesAlive, 0);
    EXPECT_EQ(scene->RoutineCount(), 0u);
}

// Depths 1 and 2 each wait for a child and depth 3 waits one frame, so the chain unwinds from the
// deepest level up.
Routine Nested(Journal* j, Probe* self, int depth) {
    FrameLocal local;
    j->Add(At("nested" + std::to_string(depth)));
    if (depth < 3) {
        RoutineHandle child = self->StartRoutine(Nested(j, self, depth + 1));
        co_await child;
    } else {
        co_await NextFrame{};
    }
    j->Add(At("unwound" + std::to_string(depth)));
}

TEST_F(RoutineTest, RoutinesStartedInsideRoutines) {
    owner->StartRoutine(Nested(&journal, owner, 1));
    EXPECT_EQ(journal.Joined(), "nested1@0 nested2@0 nested3@0");
    EXPECT_EQ(g_framesAlive, 3);
    // Allows for one frame per level while unwinding. Only the deepest level's frame is pinned, to
    // 1.
    Tick(4);
    EXPECT_EQ(journal.Of("unwound").size(), 3u);
    EXPECT_EQ(journal.Of("unwound")[0], "unwound3@1");
    EXPECT_EQ(g_framesAlive, 0);
}

Routine AwaitsItself(Journal* j, std::shared_ptr<RoutineHandle> me) {
    FrameLocal local;
    // Gives the caller time to store the handle; without this wait *me would be an empty handle
    // and not the routine itself.
    co_await NextFrame{};
    co_await *me;
    j->Add("went-on");
}

TEST_F(RoutineTest, EdgeCasesOfStarting) {
    // An inactive owner refuses, and the frame is freed at once.
    auto* off = Make("Off")->AddComponent<Probe>("Off", nullptr);
    off->Object().SetActive(false);
    g_argsAlive = 0;
    RoutineHandle refused = off->StartRoutine(NeverStarted(CountedArg{}));
    EXPECT_FALSE(refused.Running());
    // The temporary died at the end of the statement above, so zero means the copy in the
    // coroutine frame is gone as well.
    EXPECT_EQ(g_argsAlive, 0);
    EXPECT_EQ(LogsContaining("Routine not started"), 1u);
    EXPECT_TRUE(journal.lines.empty());

    // An empty routine object is ignored.
    EXPECT_FALSE(owner->StartRoutine(Routine{}).Running());

    // Waiting on itself would never end: it goes on instead, after a log line.
    auto me = std::make_shared<RoutineHandle>();
    *me = owner->StartRoutine(AwaitsItself(&journal, me));
    Tick(2);
    EXPECT_EQ(journal.Of("went-on").size(), 1u);
    EXPECT_EQ(LogsContaining("awaits itself"), 1u);

    // Tearing down the scene frees the frames of suspended routines.
    owner->StartRoutine(Forever(&journal, "T"));
    owner->StartRoutine(WaitThenNote(&journal, false, 100.0f));
    EXPECT_EQ(g_framesAlive, 2);
    // Destroys the owner along with the scene, so owner must not be used after this line.
    scene.reset();
    EXPECT_EQ(g_framesAlive, 0);
}

}  // namespace
