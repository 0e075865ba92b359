/*
 * Pins down the order of component callbacks by letting Probe components write to a shared journal
 * and comparing it with an expected string. Most of the work is a table of scenes, each with a
 * build step, an act step and the calls that act should cause. The expected strings show the shape
 * of a frame: pending Start calls, then Update for the components that asked for it, then
 * LateUpdate, then the removal of objects passed to Destroy. Two further tests check the updater
 * count and the state flags.
 */
#include "engine/Component.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {
using engine::SceneObject;
using enginetest::EngineTest;
using enginetest::Journal;
using enginetest::Probe;

class ComponentLifecycleTest : public EngineTest {};

// Each case builds a little scene, acts, and names what the journal must hold. The
// journal is cleared after `build`, so `expected` is only what `act` caused.
struct LifecycleCase {
    const char* name;
    std::function<void(engine::Scene&, Journal&)> build;
    std::function<void(engine::Scene&, Journal&)> act;
    const char* expected;
};

// Looks an object up again by name or path, since act shares no local pointers with build.
SceneObject* Obj(engine::Scene& s, const char* path) {
    return s.Find(path);
}

TEST_F(ComponentLifecycleTest, OrderOfCallbacks) {
    // Runs n frames of a fixed 1/60 s, so nothing depends on the real clock.
    auto tick = [](engine::Scene& s, int n = 1) {
        for (int i = 0; i < n; ++i) s.Tick(1.0 / 60);
    };
    const std::vector<LifecycleCase> cases = {
        {"created active: awake and enable at once, start before the first update", [](auto&, auto&) {},
         [&](engine::Scene& s, Journal& j) {
             // The two flags after the journal ask for Update and LateUpdate; a probe without them
             // still gets the other callbacks.
             s.CreateObject("O")->AddComponent<Probe>("A", &j, true, true);
             // The bar is a mark in the journal that separates what happened before a step from
             // what happened after it.
             j.Add("|");
             tick(s, 2);
         },
         "A.Awake A.OnEnable | A.Start A.Update A.LateUpdate A.Update A.LateUpdate"},
        {"created on an inactive object: nothing until it is activated",
         [](engine::Scene& s, Journal&) { s.CreateObject("O")->SetActive(false); },
         [&](engine::Scene& s, Journal& j) {
             // Adding to an inactive object journals nothing, and neither does the tick, so the
             // bar comes first. Activation then delivers Awake and OnEnable at once, while Start
             // waits for the next frame.
             Obj(s, "O")->AddComponent<Probe>("A", &j, true);
             tick(s);
             j.Add("|");
             Obj(s, "O")->SetActive(true);
             tick(s);
         },
         "| A.Awake A.OnEnable A.Start A.Update"},
        {"several components of one object: awake then enable for each in turn", [](auto&, auto&) {},
         [](engine::Scene& s, Journal& j) {
             SceneObject* o = s.CreateObject("O");
             // Inactive while both are added, so that activation has to wake the two in one go and
             // shows that B waits until A is enabled.
             o->SetActive(false);
             o->AddComponent<Probe>("A", &j);
             o->AddComponent<Probe>("B", &j);
             o->SetActive(true);
         },
         "A.Awake A.OnEnable B.Awake B.OnEnable"},
        {"reparent under an inactive parent and back",
         [&](engine::Scene& s, Journal& j) {
             s.CreateObject("Off")->SetActive(false);
             s.CreateObject("O")->AddComponent<Probe>("A", &j, true);
             // This frame uses up Awake and Start, so that act shows only what reparenting causes.
             tick(s);
         },
         [&](engine::Scene& s, Journal& j) {
             SceneObject* o = Obj(s, "O");
             // O itself stays active; the inactive parent alone disables it. The tick that follows
             // adds no Update.
             o->SetParent(Obj(s, "Off"));
             tick(s);
             j.Add("|");
             o->SetParent(nullptr);
             tick(s);
         },
         "A.OnDisable | A.OnEnable A.Update"},
        {"activating a parent enables its active children, parent first, not the inactive ones",
         [](engine::Scene& s, Journal& j) {
             SceneObject* p = s.CreateObject("P");
             // Deactivated before anything is attached, so no probe below P has woken when act
             // begins.
             p->SetActive(false);
             p->AddComponent<Probe>("P", &j);
             SceneObject* on = s.CreateObject("On", p);
             on->AddComponent<Probe>("On", &j);
             s.CreateObject("Grand", on)->AddComponent<Probe>("Grand", &j);
             SceneObject* off = s.CreateObject("Off", p);
             off->SetActive(false);
             off->AddComponent<Probe>("Off", &j);
             // Under is active itself but sits below the inactive Off, so activating P does not
             // reach it.
             s.CreateObject("Under", off)->AddComponent<Probe>("Under", &j);
         },
         [](engine::Scene& s, Journal&) { Obj(s, "P")->SetActive(true); },
         "P.Awake P.OnEnable On.Awake On.OnEnable Grand.Awake Grand.OnEnable"},
        {"deactivating a parent disables only what was live; reactivating does not wake twice",
         [](engine::Scene& s, Journal& j) {
             SceneObject* p = s.CreateObject("P");
             p->AddComponent<Probe>("P", &j);
             SceneObject* off = s.CreateObject("Off", p);
             // Off is inactive before it gets its probe, which therefore never wakes and takes no
             // part when P goes off and on.
             off->SetActive(false);
             off->AddComponent<Probe>("Off", &j);
         },
         [](engine::Scene& s, Journal& j) {
             Obj(s, "P")->SetActive(false);
             j.Add("|");
             Obj(s, "P")->SetActive(true);
         },
         "P.OnDisable | P.OnEnable"},
        {"a disabled component wakes but does not enable", [](auto&, auto&) {},
         [&](engine::Scene& s, Journal& j) {
             SceneObject* o = s.CreateObject("O");
             o->SetActive(false);
             auto* a = o->AddComponent<Probe>("A", &j, true);
             // Disabled while its object is still inactive, so this makes no callback. Activation
             // then brings only Awake, and both OnEnable and Start wait until the component is
             // enabled.
             a->SetEnabled(false);
             o->SetActive(true);
             tick(s);
             j.Add("|");
             a->SetEnabled(true);
             tick(s);
             j.Add("|");
             // Off and on between two frames still gives both callbacks, but no second Start.
             a->SetEnabled(false);
             a->SetEnabled(true);
             tick(s);
         },
         "A.Awake | A.OnEnable A.Start A.Update | A.OnDisable A.OnEnable A.Update"},
        {"disable before destroy, the whole subtree first",
         [](engine::Scene& s, Journal& j) {
             SceneObject* p = s.CreateObject("P");
             p->AddComponent<Probe>("P", &j);
             s.CreateObject("C", p)->AddComponent<Probe>("C", &j);
             SceneObject* off = s.CreateObject("Off", p);
             // The probe is attached before Off is deactivated, so it has woken and been disabled
             // by the time of the destroy. For Never the order is reversed, and its probe stays
             // asleep.
             off->AddComponent<Probe>("Off", &j);
             off->SetActive(false);
             SceneObject* never = s.CreateObject("Never", p);
             never->SetActive(false);
             s.CreateObject("X", never);
             Obj(s, "P/Never/X")->AddComponent<Probe>("Never", &j);
         },
         [](engine::Scene& s, Journal&) { SceneObject::DestroyImmediate(Obj(s, "P")); },
         // Off was awoken once, so it gets OnDestroy; Never never woke, so it gets nothing.
         "P.OnDisable C.OnDisable P.OnDestroy C.OnDestroy Off.OnDestroy"},
        {"destroy during Update: the frame goes on, the rest is torn down at its end",
         [&](engine::Scene& s, Journal& j) {
             auto* a = s.CreateObject("A")->AddComponent<Probe>("A", &j, true, true);
             s.CreateObject("B")->AddComponent<Probe>("B", &j, true, true);
             // Destroy only marks the object: A still gets its LateUpdate in this frame, and
             // OnDisable and OnDestroy follow at the end. The second frame holds B alone.
             a->onUpdate = [](Probe& self) { SceneObject::Destroy(&self.Object()); };
         },
         [&](engine::Scene& s, Journal&) { tick(s, 2); },
         "A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate A.OnDisable A.OnDestroy B.Update "
         "B.LateUpdate"},
        {"destroy immediate of itself during Update: later components still update",
         [&](engine::Scene& s, Journal& j) {
             auto* a = s.CreateObject("A")->AddComponent<Probe>("A", &j, true, true);
             s.CreateObject("B")->AddComponent<Probe>("B", &j, true, true);
             // Unlike Destroy this takes effect inside the call, so A gets no LateUpdate, yet B
             // must not lose its turn when A leaves the list during the pass.
             a->onUpdate = [](Probe& self) { SceneObject::DestroyImmediate(&self.Object()); };
         },
         [&](engine::Scene& s, Journal&) { tick(s, 2); },
         "A.Start B.Start A.Update A.OnDisable A.OnDestroy B.Update B.LateUpdate B.Update B.LateUpdate"},
        {"destroying a later component during Update skips its Update",
         [&](engine::Scene& s, Journal& j) {
             auto* a = s.CreateObject("A")->AddComponent<Probe>("A", &j, true);
             s.CreateObject("B")->AddComponent<Probe>("B", &j, true);
             a->onUpdate = [&s](Probe& self) {
                 SceneObject::DestroyImmediate(s.Find("B"));
                 // Cleared so that the second frame does not look for B, which is gone by then.
                 self.onUpdate = nullptr;
             };
         },
         [&](engine::Scene& s, Journal&) { tick(s, 2); },
         "A.Start B.Start A.Update B.OnDisable B.OnDestroy A.Update"},
        {"activate during OnDisable: the object ends up live again",
         [&](engine::Scene& s, Journal& j) {
             auto* a = s.CreateObject("O")->AddComponent<Probe>("A", &j, true);
             a->onDisable = [](Probe& self) {
                 // Cleared so that only the first OnDisable reactivates the object.
                 self.onDisable = nullptr;
                 self.Object().SetActive(true);
             };
             tick(s);
         },
         [&](engine::Scene& s, Journal& j) {
             Obj(s, "O")->SetActive(false);
             // Records the state between the callbacks and the next frame: the reactivation inside
             // OnDisable outlasts the SetActive(false) that triggered it.
             j.Add(Obj(s, "O")->ActiveSelf() ? "active" : "inactive");
             tick(s);
         },
         "A.OnDisable A.OnEnable active A.Update"},
        {"a component created during Update starts on the next frame",
         [&](engine::Scene& s, Journal& j) {
             auto* a = s.CreateObject("A")->AddComponent<Probe>("A", &j, true);
             tick(s);
             a->onUpdate = [&j](Probe& self) {
                 self.onUpdate = nullptr;
                 self.Object().AddComponent<Probe>("N", &j, true);
             };
         },
         [&](engine::Scene& s, Journal& j) {
             // N wakes and is enabled inside A's Update, after this frame's Start pass, so its
             // Start and first Update belong to the next tick.
             tick(s);
             j.Add("|");
             tick(s);
         },
         "A.Update N.Awake N.OnEnable | N.Start A.Update N.Update"},
        {"a component enabled during an earlier Start starts in the same pass",
         [&](engine::Scene& s, Journal& j) {
             auto* a = s.CreateObject("A")->AddComponent<Probe>("A", &j, true);
             auto* b = s.CreateObject("B")->AddComponent<Probe>("B", &j, true);
             // B woke when it was added, so enabling it later brings OnEnable without another
             // Awake.
             b->SetEnabled(false);
             // A starts first, and B joins the pending starts while the pass is running. B must be
             // picked up in that pass, or it would miss its Update in this frame.
             a->onStart = [b](Probe&) { b->SetEnabled(true); };
         },
         [&](engine::Scene& s, Journal& j) {
             tick(s);
             j.Add("|");
             tick(s);
         },
         "A.Start B.OnEnable B.Start A.Update B.Update | A.Update B.Update"},
        {"destroyed before its first frame: never starts",
         [&](engine::Scene& s, Journal& j) {
             auto* a = s.CreateObject("A")->AddComponent<Probe>("A", &j, true);
             s.CreateObject("B")->AddComponent<Probe>("B", &j, true);
             // B is waiting for its Start when it goes. It had woken and was enabled, so it still
             // gets OnDisable and OnDestroy.
             a->onStart = [&s](Probe&) { SceneObject::DestroyImmediate(s.Find("B")); };
         },
         [&](engine::Scene& s, Journal&) { tick(s, 2); },
         "A.Start B.OnDisable B.OnDestroy A.Update A.Update"},
        {"enabling a sibling while being destroyed does not bring it to life",
         [&](engine::Scene& s, Journal& j) {
             SceneObject* o = s.CreateObject("O");
             auto* a = o->AddComponent<Probe>("A", &j, true);
             // A has woken but is disabled, so it is owed OnDestroy and no OnDisable. The attempt
             // to enable it from B's OnDisable must leave no A.OnEnable in the journal.
             a->SetEnabled(false);
             auto* b = o->AddComponent<Probe>("B", &j);
             b->onDisable = [a](Probe&) { a->SetEnabled(true); };
             SceneObject* child = s.CreateObject("Child", o);
             child->SetActive(false);
             child->AddComponent<Probe>("C", &j);
             // C never woke because Child was inactive; activating Child this late must not wake
             // it, so C is absent from the expected calls.
             b->onDestroy = [child](Probe&) { child->SetActive(true); };
         },
         [](engine::Scene& s, Journal&) { SceneObject::DestroyImmediate(Obj(s, "O")); },
         "B.OnDisable A.OnDestroy B.OnDestroy"},
        {"Start runs once even when re-enabled",
         [&](engine::Scene& s, Journal& j) {
             s.CreateObject("O")->AddComponent<Probe>("A", &j, true);
             tick(s);
         },
         [&](engine::Scene& s, Journal&) {
             // Start was already spent in build. The tick while inactive adds nothing, and the one
             // after reactivation brings Update without Start.
             Obj(s, "O")->SetActive(false);
             tick(s);
             Obj(s, "O")->SetActive(true);
             tick(s);
         },
         "A.OnDisable A.OnEnable A.Update"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case begins with the engine clock at its starting state, whatever the previous case
        // ticked.
        engine::Time::Reset();
        // Declared outside the inner scope so that it outlives the scene: the probes hold a
        // pointer to it and may still write while the scene is torn down.
        Journal j;
        {
            engine::Scene s;
            tc.build(s, j);
            // Drops the calls made while building, such as the Awake of a probe added to an active
            // object.
            j.Clear();
            tc.act(s, j);
            EXPECT_EQ(j.Joined(), tc.expected);
            j.Clear();
        }
    }
}

TEST_F(ComponentLifecycleTest, PerFrameCallsAreOptIn) {
    SceneObject* o = Make("O");
    auto* idle = o->AddComponent<Probe>("Idle", &journal);
    auto* updater = o->AddComponent<Probe>("Up", &journal, true);
    auto* late = o->AddComponent<Probe>("Late", &journal, false, true);
    // Counts components that asked for Update: only Up did, since Late asked for LateUpdate alone
    // and Idle for neither.
    EXPECT_EQ(scene->UpdaterCount(), 1u);
    Tick(3);
    EXPECT_EQ(idle->updates, 0);
    EXPECT_EQ(updater->updates, 3);
    EXPECT_EQ(late->updates, 0);
    EXPECT_EQ(journal.CountOf("Late.LateUpdate"), 3u);
    EXPECT_EQ(journal.CountOf("Idle.LateUpdate"), 0u);
    EXPECT_EQ(journal.CountOf("Up.LateUpdate"), 0u);

    o->SetActive(false);
    // An inactive object's component leaves the list altogether and is not merely skipped while
    // ticking.
    EXPECT_EQ(scene->UpdaterCount(), 0u);
    Tick();
    EXPECT_EQ(updater->updates, 3);
    o->SetActive(true);
    EXPECT_EQ(scene->UpdaterCount(), 1u);
    updater->SetEnabled(false);
    updater->SetEnabled(true);
    EXPECT_EQ(scene->UpdaterCount(), 1u);  // not listed twice
    Tick();
    // Three updates from the first ticks, none while inactive, and one from the last tick; a
    // double listing would give five.
    EXPECT_EQ(updater->updates, 4);
}

TEST_F(ComponentLifecycleTest, StateFlagsFollowTheLifecycle) {
    SceneObject* o = Make("O");
    o->SetActive(false);
    auto* a = o->AddComponent<Probe>("A", &journal, true);
    // Adding a component to an inactive object leaves it asleep, although it was never disabled
    // itself.
    EXPECT_FALSE(a->Awoken());
    EXPECT_FALSE(a->IsActiveAndEnabled());
    o->SetActive(true);
    EXPECT_TRUE(a->Awoken());
    EXPECT_TRUE(a->IsActiveAndEnabled());
    // Activation wakes and enables at once, but Start needs a frame, so this flag changes only
    // after the tick.
    EXPECT_FALSE(a->Started());
    Tick();
    EXPECT_TRUE(a->Started());
    a->SetEnabled(false);
    EXPECT_FALSE(a->IsActiveAndEnabled());
    // Searched for as a part, because the name may carry a namespace.
    EXPECT_TRUE(a->TypeName().find("Probe") != std::string::npos) << a->TypeName();
}

}  // namespace
