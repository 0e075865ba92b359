// Events of clips, called by name on the components of the animated object, from the
// state machine and from clip playback, and clips added at run time by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimProperty;

namespace {

// Notes each event it receives; "jump" sends the animator beside it to "other" at once.
class Receiver : public engine::Cloneable<Receiver> {
public:
    std::vector<std::string> calls;
    // The result says whether the event was taken. An unknown name such as "nobody" is refused,
    // which ends in the "no receiver" log entry.
    bool OnAnimationEvent(std::string_view function) override {
        if (function != "hello" && function != "bye" && function != "jump") return false;
        calls.emplace_back(function);
        // Play is called from inside the callback, while the animator is still working through the
        // events of the old state.
        if (function == "jump")
            if (auto* a = Object().GetComponent<Animator>()) a->Play("other");
        return true;
    }
};

// Builds a clip that moves x from 0 to 100 over the given length. The curve fixes the length even
// when the events lie earlier: a loop of 0.04 s with its event at 0.01 s must repeat every 0.04 s.
std::shared_ptr<AnimationClip> EventClip(const char* name, float length,
                                         std::vector<std::pair<float, const char*>> events,
                                         AnimationClip::Wrap wrap = AnimationClip::Wrap::Once) {
    auto clip = std::make_shared<AnimationClip>(name, wrap);
    clip->SetCurve("", AnimProperty::AnchoredX, AnimationCurve::Linear(0, 0, length, 100));
    for (auto& [t, f] : events) clip->AddEvent(t, f);
    return clip;
}

class AnimationEventTest : public enginetest::EngineTest {
protected:
    // Null until MakeAnimator sets it.
    Receiver* receiver = nullptr;
    Animator* MakeAnimator(std::shared_ptr<AnimationClip> intro) {
        auto* obj = Make("Panel");
        receiver = obj->AddComponent<Receiver>();
        auto* a = obj->AddComponent<Animator>();
        // Added first, which makes it the default state, so nothing of "intro" plays before "go"
        // is set.
        a->AddState("idle", nullptr);
        a->AddState("intro", std::move(intro));
        // The event at 0 makes entering this state visible as a "bye".
        a->AddState("other", EventClip("other", 0.5f, {{0, "bye"}}));
        // Leaves from any state, "intro" included, so a second "go" starts the clip over.
        a->AddAnyStateTransition("intro", "go");
        return a;
    }
};

TEST_F(AnimationEventTest, AnimatorCallsEachEventOnceWhenItsTimeIsPassed) {
    // 0.1 s is passed in the 6th frame of 1/60 s, 0.5 s (the end) in the 30th or 31st.
    Animator* a = MakeAnimator(EventClip("intro", 0.5f, {{0, "hello"}, {0.1f, "hello"}, {0.5f, "bye"}}));
    Tick(3);
    EXPECT_TRUE(receiver->calls.empty()) << "the idle state has no events";
    a->SetTrigger("go");
    Tick();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"hello"}))
        << "the event at 0 runs on the first step";
    // Five frames in all, about 0.083 s: still short of 0.1 s.
    Tick(4);
    EXPECT_EQ(receiver->calls.size(), 1u);
    Tick();
    EXPECT_EQ(receiver->calls.size(), 2u) << "0.1 s reached in the 6th frame";
    // Frame 28, about 0.467 s, is before the end of the clip.
    Tick(22);
    EXPECT_EQ(receiver->calls.size(), 2u);
    // Frame 31 lies past the end whichever way the sum of 1/60 steps rounds.
    Tick(3);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"hello", "hello", "bye"}))
        << "an event at the end runs";
    Tick(60);
    EXPECT_EQ(receiver->calls.size(), 3u) << "a clip played once calls nothing after its end";

    a->SetTrigger("go");  // entering the state again calls its events again
    // 40 frames are about 0.67 s, enough for all three events of the 0.5 s clip.
    Tick(40);
    EXPECT_EQ(receiver->calls.size(), 6u);
}

TEST_F(AnimationEventTest, AnEventThatChangesTheStateEndsTheOldStatesEvents) {
    // One long frame passes both events; "jump" moves to "other", so "hello" at 0.2 s never runs.
    Animator* a = MakeAnimator(EventClip("intro", 1.0f, {{0.05f, "jump"}, {0.08f, "hello"}}));
    a->SetTrigger("go");
    Tick();
    // The first frame left the clip at about 0.017 s; this one takes it to about 0.117 s, past
    // 0.05 and 0.08 together. 0.1 s is also the longest frame Time counts, so a larger value would
    // not go further.
    Tick(1, 0.1);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"jump"}));
    // "other" was entered by Play in the middle of the last step; its own event at 0 runs with
    // this next step.
    Tick();
    EXPECT_EQ(a->CurrentStateName(), "other");
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"jump", "bye"}));
}

TEST_F(AnimationEventTest, LoopingClipsCallTheirEventsEveryPassEvenInALongFrame) {
    // With passes of 0.04 s the event falls at 0.01, 0.05, 0.09 and 0.13 s of running time.
    Animator* a = MakeAnimator(EventClip("intro", 0.04f, {{0.01f, "hello"}}, AnimationClip::Wrap::Loop));
    a->SetTrigger("go");
    Tick(1, 0.005);
    EXPECT_TRUE(receiver->calls.empty());
    Tick(1, 0.01);  // 0.015: the first pass's event
    EXPECT_EQ(receiver->calls.size(), 1u);
    Tick(1, 0.1);  // 0.115: the passes' events at 0.05 and 0.09
    EXPECT_EQ(receiver->calls.size(), 3u);
}

TEST_F(AnimationEventTest, AnEventNobodyReceivesIsLoggedAndDisabledReceiversAreSkipped) {
    Animator* a = MakeAnimator(EventClip("intro", 0.5f, {{0, "hello"}, {0.05f, "nobody"}}));
    // The receiver knows "hello" but is not asked while disabled, so that event is reported just
    // like the one it would refuse.
    receiver->SetEnabled(false);
    a->SetTrigger("go");
    // Five frames, about 0.083 s, pass both events.
    Tick(5);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_EQ(LogsContaining("Animation event 'hello' has no receiver on 'Panel'"), 1u);
    EXPECT_EQ(LogsContaining("Animation event 'nobody' has no receiver on 'Panel'"), 1u);
}

TEST_F(AnimationEventTest, ClipsBuiltAtRunTimePlayByNameAndCallTheirEvents) {
    auto* obj = Make("Ghost");
    auto* r = obj->AddComponent<Receiver>();
    auto* anim = obj->AddComponent<engine::Animation>();
    anim->AddClip(std::make_shared<AnimationClip>("GhostNull"), "GhostNull");
    Tick();
    EXPECT_FALSE(anim->Play("scaledGhost")) << "not added yet";

    auto built = std::make_shared<AnimationClip>("built");
    // The first key is at 0.5 s, so the value 2 has to be held from the start of the clip until
    // then.
    built->SetCurve("", AnimProperty::ScaleX, AnimationCurve{{0.5f, 2, 0, 0}, {1.0f, 1, 0, 0}});
    built->AddEvent(1.0f, "bye");
    anim->AddClip(built, "scaledGhost");
    ASSERT_TRUE(anim->Play("scaledGhost"));
    EXPECT_FLOAT_EQ(obj->Rect().localScale().x, 2) << "held before the first key, applied at once";
    Tick(30);
    EXPECT_FLOAT_EQ(obj->Rect().localScale().x, 2);
    // 61 frames in all, just past 1 s, where the last key and the event lie.
    Tick(31);
    EXPECT_FLOAT_EQ(obj->Rect().localScale().x, 1);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"bye"}));
    EXPECT_FALSE(anim->IsPlaying()) << "a clip played once stops after its last event";
    Tick(30);
    EXPECT_FLOAT_EQ(obj->Rect().localScale().x, 1) << "and holds its last pose";
    EXPECT_EQ(r->calls.size(), 1u);
}

TEST(AnimationClipEventsTest, EventsExtendTheLengthAndStaySorted) {
    AnimationClip clip("c");
    clip.SetCurve("", AnimProperty::AnchoredX, AnimationCurve::Linear(0, 0, 1, 1));
    // Lies beyond the curve's end at 1, so the clip's length grows to 1.5.
    clip.AddEvent(1.5f, "b");
    clip.AddEvent(0.5f, "a");
    clip.AddEvent(1.5f, "c");
    EXPECT_FLOAT_EQ(clip.Length(), 1.5f);
    ASSERT_EQ(clip.Events().size(), 3u);
    EXPECT_EQ(clip.Events()[0].function, "a");
    EXPECT_EQ(clip.Events()[1].function, "b") << "two at one time keep the order they were added in";
    EXPECT_EQ(clip.Events()[2].function, "c");
}

}  // namespace
