/*
 * Checks the animator's state machine, the sampling of clips onto an object tree, playback of
 * clips by name, and the driver that runs animation steps. Tests set a trigger or call Play,
 * advance frames of 1/60 s, and read back the state name, the clip time and the animated position.
 * Triggers and timed exits take effect during Tick, while Play and Sample write the pose at once.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineFixture.h"
#include "engine/anim/AnimateDriver.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimProperty;

namespace {

// Moves x in a straight line, so the position tells how far the clip has run: half of a clip from
// 0 to 10 puts x at 5.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, float fromX, float toX,
                                    AnimationClip::Wrap wrap = AnimationClip::Wrap::Once) {
    auto clip = std::make_shared<AnimationClip>(name, wrap);
    clip->SetCurve("", AnimProperty::AnchoredX, AnimationCurve::Linear(0, fromX, length, toX));
    return clip;
}

class AnimatorTest : public enginetest::EngineTest {
protected:
    // A screen panel: Idle (no clip), Show and Hide (0.25 s each, once), FirstShow (0.5 s);
    // any-state triggers "show", "hide", "firstShow"; Show settles into Shown at its end.
    Animator* Panel() {
        auto* obj = Make("Panel");
        auto* a = obj->AddComponent<Animator>();
        // Has to be added first, because the first state is the default; without a clip it moves
        // nothing.
        a->AddState("Idle", nullptr);
        a->AddState("Show", Clip("Show", 0.25f, -100, 0));
        a->AddState("Hide", Clip("Hide", 0.25f, 0, 100));
        a->AddState("FirstShow", Clip("FirstShow", 0.5f, -200, 0));
        a->AddState("Shown", Clip("Shown", 0.25f, 0, 0));
        a->AddAnyStateTransition("Show", "show");
        a->AddAnyStateTransition("Hide", "hide");
        a->AddAnyStateTransition("FirstShow", "firstShow");
        // No exit time is given here, so Show runs to its end before Shown takes over.
        a->AddExitTransition("Show", "Shown");
        return a;
    }
};

TEST_F(AnimatorTest, TriggersMoveStatesAndNormalizedTimePassesOne) {
    Animator* a = Panel();
    EXPECT_EQ(a->CurrentStateName(), "Idle") << "the first state is the default";
    a->SetTrigger("hide");
    EXPECT_EQ(a->CurrentStateName(), "Idle") << "triggers act in the Animate phase";
    Tick();
    EXPECT_EQ(a->CurrentStateName(), "Hide");
    EXPECT_FALSE(a->IsTriggerSet("hide")) << "the transition used the trigger";
    // The frame that takes the transition also advances the new state: 1/60 s of a 0.25 s clip is
    // about 0.067, which puts x at about 6.67.
    EXPECT_NEAR(a->NormalizedTime(), (1.0f / 60) / 0.25f, 1e-4f);
    EXPECT_NEAR(a->Object().Rect().anchoredPosition().x, 100 * (1.0f / 60) / 0.25f, 1e-2f);

    Tick(14);  // 15 frames = 0.25 s
    EXPECT_NEAR(a->NormalizedTime(), 1.0f, 1e-3f);
    // The 16th frame takes the time to about 1.067. Stopping at exactly 1 would leave code that
    // waits for more than 1 waiting forever.
    Tick();
    EXPECT_TRUE(a->HasFinished("Hide"));
    EXPECT_GT(a->NormalizedTime(), 1.0f) << "a swap waits for 'more than 1'; it must get there";
    // 31 frames at 15 per pass give 31/15, which is 2 + 4/60.
    Tick(15);
    EXPECT_NEAR(a->NormalizedTime(), 2.0f + 4.0f / 60, 1e-3f) << "keeps counting passes";
    EXPECT_FLOAT_EQ(a->Object().Rect().anchoredPosition().x, 100) << "a clip played once holds its end";
}

TEST_F(AnimatorTest, ExitTimeAndAnyStateTransitions) {
    Animator* a = Panel();
    a->SetTrigger("show");
    Tick(15);  // Show ran its 0.25 s: the exit transition fires at the end of the frame that reaches it
    // One more frame makes the state change visible even if 15 steps of 1/60 s round to just under
    // 0.25 s.
    Tick();
    EXPECT_EQ(a->CurrentStateName(), "Shown");
    EXPECT_FLOAT_EQ(a->Object().Rect().anchoredPosition().x, 0);

    // Any-state transitions go from whatever runs, even mid-clip, and restart a state.
    a->SetTrigger("firstShow");
    // Three frames in, the state time is 3/60 s, so the 1/60 s checked below can only come from a
    // restart.
    Tick(3);
    EXPECT_EQ(a->CurrentStateName(), "FirstShow");
    a->SetTrigger("firstShow");
    Tick();
    EXPECT_NEAR(a->StateTime(), 1.0f / 60, 1e-5f) << "fired again: started over";
}

TEST_F(AnimatorTest, TriggerWaitsForAMatchingTransitionAndStateSpecificOnes) {
    auto* obj = Make("Door");
    auto* a = obj->AddComponent<Animator>();
    a->AddState("Closed", nullptr);
    a->AddState("Opening", Clip("Opening", 0.5f, 0, 10));
    a->AddState("Open", nullptr);
    // "close" leads out of Open alone, so setting it in Closed has nothing to act on.
    a->AddTriggerTransition("Open", "Closed", "close");
    a->AddTriggerTransition("Closed", "Opening", "open");
    // The exit time is a fraction of the clip: 0.5 of 0.5 s is 0.25 s.
    a->AddExitTransition("Opening", "Open", 0.5f);
    a->SetTrigger("close");  // nothing goes from Closed on "close": it waits
    Tick(2);
    EXPECT_EQ(a->CurrentStateName(), "Closed");
    EXPECT_TRUE(a->IsTriggerSet("close"));
    // Left set, the trigger would fire as soon as Open is reached and send the door back to
    // Closed.
    a->ResetTrigger("close");
    a->SetTrigger("open");
    Tick();
    EXPECT_EQ(a->CurrentStateName(), "Opening");
    Tick(15);  // normalized 16/30: past the exit time of 0.5
    EXPECT_EQ(a->CurrentStateName(), "Open");
    // An unknown state is refused and its name logged.
    EXPECT_FALSE(a->Play("Nowhere"));
    EXPECT_EQ(LogsContaining("Nowhere"), 1u);
    // The start is a fraction of the clip, not seconds: 0.5 is the middle, so x is 5, where 0.5 s
    // would be the end and give 10.
    EXPECT_TRUE(a->Play("Opening", 0.5f));
    EXPECT_NEAR(obj->Rect().anchoredPosition().x, 5, 1e-4f) << "Play applies the pose at once";
}

TEST_F(AnimatorTest, TimeScaleAndReenable) {
    Animator* scaled = Panel();
    Animator* unscaled = Panel();
    unscaled->useUnscaledTime = true;
    // The scale is shared by both animators, so the different results come from useUnscaledTime
    // alone.
    engine::Time::timeScale = 0;
    scaled->SetTrigger("hide");
    unscaled->SetTrigger("hide");
    // Six frames are 0.1 s, or 0.4 of the 0.25 s clip.
    Tick(6);
    EXPECT_FLOAT_EQ(scaled->NormalizedTime(), 0) << "paused game time";
    EXPECT_NEAR(unscaled->NormalizedTime(), 0.4f, 1e-4f);
    engine::Time::timeScale = 1;

    // Deactivating and activating starts the default state afresh, triggers cleared.
    unscaled->SetTrigger("show");
    unscaled->Object().SetActive(false);
    unscaled->Object().SetActive(true);
    EXPECT_EQ(unscaled->CurrentStateName(), "Idle");
    Tick();
    EXPECT_EQ(unscaled->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ClipDrivesPropertiesOfDescendantsByPath) {
    auto* root = Make("Card");
    auto* title = Make("Title", root);
    auto* badge = Make("Badge", title);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto clip = std::make_shared<AnimationClip>("Pop");
    // Paths start at the object that is sampled: an empty one is that object itself, "Title/Badge"
    // a child of its child.
    clip->SetCurve("", AnimProperty::GroupAlpha, AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("Title", AnimProperty::ScaleX, AnimationCurve::Linear(0, 2, 1, 1));
    clip->SetCurve("Title", AnimProperty::Rotation, AnimationCurve::Linear(0, 90, 1, 0));
    // With flat slopes the curve is at about 0.35 when sampled at 0.2, and the badge must still be
    // off: a value above zero is not enough to switch it on.
    clip->SetCurve("Title/Badge", AnimProperty::Active, AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}});
    clip->SetCurve("Title/Badge", AnimProperty::SizeY, AnimationCurve::Linear(0, 10, 1, 30));
    // No object has this path; sampling must pass over it and still apply the other curves.
    clip->SetCurve("Missing/Path", AnimProperty::AnchoredY, AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(clip->Length(), 1);

    // A fifth of the way: scale 2 - 0.2 = 1.8, rotation 90 - 18 = 72, height 10 + 4 = 14.
    clip->Sample(*root, 0.2f);
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
    EXPECT_FLOAT_EQ(title->Rect().localScale().x, 1.8f);
    EXPECT_FLOAT_EQ(title->Rect().localScale().y, 1) << "only x is keyed";
    EXPECT_FLOAT_EQ(title->Rect().rotation(), 72);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_FLOAT_EQ(badge->Rect().sizeDelta().y, 14) << "keys of an object switched off still apply";
    clip->Sample(*root, 5);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1) << "held at the end";

    clip->wrap = AnimationClip::Wrap::Loop;
    // Two whole passes of length 1 are dropped from 2.25.
    EXPECT_FLOAT_EQ(clip->WrapTime(2.25f), 0.25f);
    EXPECT_EQ(AnimationClip::PropertyFromName("localScale.x"), AnimProperty::ScaleX);
    // The result is empty for a name without its axis, so callers have to test it before use.
    EXPECT_FALSE(AnimationClip::PropertyFromName("scale"));
}

TEST_F(AnimatorTest, ClipAnimationBuiltAtRunTime) {
    auto* ghost = Make("Ghost");
    auto* anim = ghost->AddComponent<engine::Animation>();
    auto idle = std::make_shared<AnimationClip>("GhostNull");
    anim->AddClip(idle, "GhostNull");
    ASSERT_TRUE(anim->Play("GhostNull"));
    // Curves added to the default clip later are those of the clip held by name too.
    anim->clip->SetCurve("", AnimProperty::AnchoredY, AnimationCurve{{0.84f, 0, 0, 0}, {1.39f, 155, 0, 0}});
    // Registers the same clip under a second name; nothing is copied, which is why both lookups
    // return the same pointer.
    anim->AddClip(anim->clip, "scaledGhost");
    EXPECT_EQ(anim->GetClip("GhostNull"), anim->GetClip("scaledGhost"));
    ASSERT_TRUE(anim->Play("scaledGhost"));
    Tick(30);  // 0.5 s: still before the first key
    EXPECT_FLOAT_EQ(ghost->Rect().anchoredPosition().y, 0);
    EXPECT_TRUE(anim->IsPlaying("scaledGhost"));
    // 90 frames in all, 1.5 s, which is past the last key at 1.39 s.
    Tick(60);
    EXPECT_FLOAT_EQ(ghost->Rect().anchoredPosition().y, 155);
    EXPECT_FALSE(anim->IsPlaying()) << "a clip played once stops at its end";
    EXPECT_FALSE(anim->Play("nothing"));
}

// An animation step that throws (here not even a std::exception) is logged and ends that
// step only: the steps after it run in the same frame, every frame.
TEST_F(AnimatorTest, AThrowingStepDoesNotStopTheOtherAnimations) {
    auto* thrower = Make("Thrower")->AddComponent<engine::Component>();
    auto* counter = Make("Counter")->AddComponent<engine::Component>();
    int counted = 0;
    // Joined before the counting step, so a throw that ended the whole pass would show as a count
    // below 3.
    engine::AnimateDriver::Join(*thrower, [] { throw 5; });
    engine::AnimateDriver::Join(*counter, [&] { ++counted; });
    Tick(3);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(LogsContaining("Exception in animation step of engine::Component"), 3u);
    // The counting step refers to a local variable, so the steps are withdrawn before the test
    // body ends.
    engine::AnimateDriver::Leave(*thrower);
    engine::AnimateDriver::Leave(*counter);
}

}  // namespace
