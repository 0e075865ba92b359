/*
 * Checks animations that change an object's position, scale, angle or alpha, or pass a number to a
 * function, frame by frame. Tests start tweens on objects of the fixture's scene and call Tick, 60
 * frames to the second, then compare values with the easing curve. Many tick one frame more than
 * the duration needs, so that rounding in the summed frame times cannot leave a tween just short
 * of its end. The rest covers how a tween ends: by finishing, by Kill, with its target, or through
 * an exception.
 */
#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/EngineFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

using engine::Ease;
using engine::Tween;
using engine::Vec2;

namespace {

// The smallest concrete Graphic: it draws nothing, as the fade test only needs its color.
class Swatch : public engine::Cloneable<Swatch, engine::Graphic> {
public:
    void Populate(engine::DrawList&, float) override {}
};

class TweenTest : public enginetest::EngineTest {};

TEST_F(TweenTest, MoveByAtSpeedWithQuadraticEaseOut) {
    auto* bar = Make("Bar");
    bar->Rect().SetAnchoredPosition({100, 50});
    int done = 0;
    Tween t = Tween::MoveBy(*bar, {400, 0}, 800).OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(t.Duration(), 0.5f) << "distance / speed";
    // With no ease set, the curve is 1 - (1 - t)^2: at t = 0.5 that is 0.75, so 300 of the 400
    // units are done.
    Tick(15);  // 0.25 s: half the time, outQuad(0.5) = 0.75 of the way
    EXPECT_NEAR(bar->Rect().anchoredPosition().x, 100 + 300, 0.01f);
    EXPECT_FLOAT_EQ(bar->Rect().anchoredPosition().y, 50);
    // Makes 31 frames in all, where 0.5 s takes 30.
    Tick(16);
    EXPECT_EQ(bar->Rect().anchoredPosition(), (Vec2{500, 50})) << "lands exactly";
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
    Tick(5);
    EXPECT_EQ(done, 1) << "calls back once";
}

TEST_F(TweenTest, ShakeXSwingsBothWaysDyingAwayAndEndsWhereItStarted) {
    auto* bulb = Make("Bulb");
    bulb->Rect().SetAnchoredPosition({30, 40});
    Tween shake = Tween::ShakeX(*bulb, 10, 0.5f);
    float left = 0, right = 0, firstSwing = 0, lastSwing = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Tick(1);
        const Vec2 at = bulb->Rect().anchoredPosition();
        ASSERT_FLOAT_EQ(at.y, 40) << "sideways only";
        const float dx = at.x - 30;
        EXPECT_LE(std::abs(dx), 10.0f);
        left = std::min(left, dx);
        right = std::max(right, dx);
        // Compares the largest swing of the first ten frames with that of frames 20 to 28. The
        // last frame is left out, as the object is back at its start there.
        if (frame < 10) firstSwing = std::max(firstSwing, std::abs(dx));
        if (frame >= 20 && frame < 29) lastSwing = std::max(lastSwing, std::abs(dx));
    }
    EXPECT_LT(left, -5.0f);
    EXPECT_GT(right, 5.0f);
    EXPECT_LT(lastSwing, firstSwing / 2) << "dies away";
    EXPECT_EQ(bulb->Rect().anchoredPosition(), (Vec2{30, 40})) << "back exactly";
    EXPECT_FALSE(shake.IsActive());

    // Stopped half way with complete = true, it is back at its start at once.
    Tween::ShakeX(*bulb, 10, 0.5f);
    Tick(4);
    // Makes sure the object is off its start, or the check after Kill would prove nothing.
    ASSERT_NE(bulb->Rect().anchoredPosition().x, 30.0f);
    EXPECT_EQ(Tween::Kill(*bulb, true), 1);
    EXPECT_EQ(bulb->Rect().anchoredPosition(), (Vec2{30, 40}));
}

TEST_F(TweenTest, RotateToAnAngleBeyondOneTurnThenCallsBack) {
    auto* wheel = Make("Wheel");
    float angleAtCallback = 0;
    // Nearly seven turns: 6 x 360 = 2160, and 337.5 more. The angle is stored as given and not
    // reduced to one turn. The callback reads it, which shows that the final value is set before
    // the callback runs.
    Tween::RotateTo(*wheel, 2497.5f, 8).OnComplete([&] { angleAtCallback = wheel->Rect().rotation(); });
    Tick(240);  // 4 s
    // Half of the 8 s gives 0.75 of the way, about 1873 degrees.
    EXPECT_NEAR(wheel->Rect().rotation(), 2497.5f * 0.75f, 0.5f) << "runs the whole way, not the short way";
    Tick(241);
    EXPECT_FLOAT_EQ(angleAtCallback, 2497.5f);
}

TEST_F(TweenTest, DiesWithItsTargetAndKillStopsOnPurpose) {
    auto* card = Make("Card");
    auto* other = Make("Other");
    int callbacks = 0;
    Tween::ScaleTo(*card, {2, 2}, 1).OnComplete([&] { ++callbacks; });
    Tween::MoveTo(*card, {10, 10}, 1).OnComplete([&] { ++callbacks; });
    Tween kept = Tween::MoveTo(*other, {10, 0}, 0.5f).OnComplete([&] { ++callbacks; });
    EXPECT_EQ(Tween::Count(*card), 2);
    Tick(10);
    // Ten frames are a sixth of a second, so both tweens on the card are still under way when it
    // is destroyed.
    engine::SceneObject::Destroy(card);
    Tick(60);
    EXPECT_EQ(callbacks, 1) << "only the tween whose target lives calls back";
    EXPECT_FALSE(kept.IsActive());

    auto* a = Make("A");
    int aDone = 0;
    Tween::MoveTo(*a, {50, 0}, 1).OnComplete([&] { ++aDone; });
    Tick(6);
    // Without the second argument Kill leaves the object where it is and skips the callback. It
    // returns how many tweens it stopped.
    EXPECT_EQ(Tween::Kill(*a), 1);
    const float stoppedAt = a->Rect().anchoredPosition().x;
    Tick(60);
    EXPECT_FLOAT_EQ(a->Rect().anchoredPosition().x, stoppedAt);
    EXPECT_EQ(aDone, 0) << "a killed tween does not call back";

    Tween::MoveTo(*a, {80, 0}, 1).OnComplete([&] { ++aDone; });
    // Killed before a single frame has run: completing still sets the end value and calls back.
    EXPECT_EQ(Tween::Kill(*a, true), 1);
    EXPECT_FLOAT_EQ(a->Rect().anchoredPosition().x, 80) << "complete: jumps to the end";
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(Tween::Kill(*a), 0);

    // A detached template has no scene: nothing runs, one line says why.
    engine::SceneObject loose("Loose");
    EXPECT_FALSE(Tween::MoveTo(loose, {1, 1}, 1).IsActive());
    EXPECT_EQ(LogsContaining("Loose"), 1u);
}

// A tween's own code that throws (a step, a callback, std::exception or not) ends that
// tween alone: it is logged once, and the tweens after it in the same frame still run.
TEST_F(TweenTest, AThrowingTweenEndsAloneAndTheOthersRunOn) {
    int badStepDone = 0, lastDone = 0, steps = 0;
    Tween badStep = Tween::Value(*Make("A"), 0, 1, 0.5f, [&](float v) {
                        ++steps;
                        // Throws part of the way through and not at once, so the tween has already
                        // taken normal steps when it fails.
                        if (v > 0.2f) throw std::runtime_error("bad step");
                    }).OnComplete([&] { ++badStepDone; });
    // Throws an int, which a handler for std::exception alone would let through.
    Tween oddStep = Tween::Value(*Make("B"), 0, 1, 0.5f, [](float) { throw 7; });
    // Takes 100 / 200 = 0.5 s, as does the tween on D started after it, so both finish in the same
    // frame and this callback throws first.
    Tween::MoveBy(*Make("C"), {100, 0}, 200).OnComplete([] { throw 1; });
    auto* last = Make("D");
    Tween::MoveBy(*last, {100, 0}, 200).OnComplete([&] { ++lastDone; });

    Tick(40);
    EXPECT_EQ(last->Rect().anchoredPosition(), (Vec2{100, 0}));
    EXPECT_EQ(lastDone, 1) << "a callback that threw before it does not hold it up";
    EXPECT_FALSE(badStep.IsActive());
    EXPECT_FALSE(oddStep.IsActive());
    EXPECT_EQ(badStepDone, 0) << "a tween that failed does not call back";
    const int stepsWhenItFailed = steps;
    Tick(10);
    EXPECT_EQ(steps, stepsWhenItFailed) << "and is not stepped again";
    // One line for each of the two failing steps. More would mean that a failed tween was stepped
    // again.
    EXPECT_EQ(LogsContaining("Exception in tween step"), 2u);
    EXPECT_EQ(LogsContaining("bad step"), 1u);
    EXPECT_EQ(LogsContaining("Exception in tween callback"), 1u);
}

TEST_F(TweenTest, TimeScaleDelayAndChaining) {
    auto* paused = Make("Paused");
    auto* menu = Make("Menu");
    Tween::MoveTo(*paused, {100, 0}, 0.5f).SetEase(Ease::Linear);
    // Unscaled, so both the delay and the movement run on while the time scale is 0. The delay of
    // 0.25 s takes the first 15 frames, and the next 15 cover half of the 0.5 s.
    Tween::MoveTo(*menu, {100, 0}, 0.5f).SetEase(Ease::Linear).SetUnscaled().SetDelay(0.25f);
    // The time scale is shared by all tweens, so it is set back to 1 below, before the part that
    // needs game time.
    engine::Time::timeScale = 0;
    Tick(15);
    EXPECT_FLOAT_EQ(paused->Rect().anchoredPosition().x, 0) << "game time stands still";
    EXPECT_FLOAT_EQ(menu->Rect().anchoredPosition().x, 0) << "still in its delay";
    Tick(15);
    EXPECT_NEAR(menu->Rect().anchoredPosition().x, 50, 0.1f);
    engine::Time::timeScale = 1;

    // A callback may start the next tween on the same object.
    auto* star = Make("Star");
    int steps = 0;
    Tween::ScaleTo(*star, {1.2f, 1.2f}, 0.1f).OnComplete([&] {
        ++steps;
        // Started while the tweens are being updated. The count reaches 2 only if a tween added at
        // that moment is kept and run to its end.
        Tween::ScaleTo(*star, {1, 1}, 0.1f).OnComplete([&] { ++steps; });
    });
    // Two tweens of 0.1 s need about 12 frames, so 20 leave room for the change from one to the
    // other.
    Tick(20);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(star->Rect().localScale(), (Vec2{1, 1}));
}

TEST_F(TweenTest, FadesGraphicAndCanvasGroup) {
    auto* panel = Make("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* swatch = Make("Swatch", panel)->AddComponent<Swatch>();
    swatch->color = {1, 0, 0, 1};
    Tween::FadeTo(*group, 0, 0.5f).SetEase(Ease::Linear);
    Tween::FadeTo(*swatch, 0.5f, 0.5f).SetEase(Ease::Linear);
    Tick(15);
    // Half the time on a straight line: the group goes from 1 to 0 and is at 0.5, the swatch goes
    // from 1 to 0.5 and is at 0.75.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(swatch->color.a, 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(swatch->color.r, 1) << "only alpha changes";
    Tick(16);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(swatch->color.a, 0.5f);

    // Outside the range of 10 to 20, so a function that was not called would show.
    float seen = -1;
    Tween::Value(*panel, 10, 20, 0.2f, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    Tick(13);
    EXPECT_FLOAT_EQ(seen, 20);
}

}  // namespace
