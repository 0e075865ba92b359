/*
 * Steps a GhostAnimatorController through its preparation frame by frame and checks the stage it
 * reports, where the ghost stands, how large it is and which clip results. Build() makes the
 * canvas tree and keeps pointers to its parts. Frame() applies the canvas scaler before it ticks
 * the scene, so a canvas rule set by the controller takes effect one frame later. SetupGhost()
 * starts a run, and Play() is a request that is answered in a later frame. The measured
 * CanvasScale is static and outlives a scene, hence the resets between tests and cases.
 */
#include "mascot/GhostAnimatorController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

using engine::CanvasScaler;
using engine::SceneObject;
using engine::Vec2;
using UITemplate::GhostAnimatorController;
using UITemplate::GhostStage;
using Rule = engine::CanvasScaler::ScreenMatchMode;

namespace {

// The ghost rests at (-15, 100) in its holder: where the built clip ends.
constexpr Vec2 REST{-15, 100};

// The object pointers belong to the scene and stay null until Build() runs, so a test calls
// Build() before it touches them. A test that makes a new scene must call it again.
class GhostAnimatorControllerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // CanvasScale is a static member, so without this a value measured by an earlier test
        // could satisfy the checks of the next one.
        GhostAnimatorController::ResetForTests();
    }
    void TearDown() override {
        // The UI transform is set through a static call and does not go away with the scene, so it
        // is put back to its default value here.
        engine::UiSystem::SetTransform({});
        EngineTest::TearDown();
    }

    // Canvas > Panel > Holder > Ghost, and a bobbing animator that the build pauses.
    void Build(int w, int h, Rule rule = Rule::Expand, float match = 0) {
        width = w;
        height = h;
        SceneObject* canvas = Make("Canvas");
        canvas->Rect().Stretch();
        scaler = canvas->AddComponent<CanvasScaler>();
        scaler->settings.screenMatchMode = rule;
        scaler->settings.matchWidthOrHeight = match;
        // Applied once during the build, so that the canvas already has its size for this screen
        // before the first Frame().
        CanvasScaler::Apply(*scene, w, h);
        SceneObject* panel = Make("Panel", canvas);
        panel->Rect().Stretch();
        holder = Make("Holder", panel);
        holder->Rect().Place({0.5f, 1}, {256, 288}, {15, -310});
        // With this sibling made first, the ghost does not start as the first child. The index of
        // 0 expected later is therefore the controller's doing.
        Make("Before", holder);
        ghost = Make("Ghost", holder);
        ghost->Rect().Place({0.5f, 0.5f}, {256, 288}, REST);
        animation = ghost->AddComponent<engine::Animation>();
        // The animation must not start by itself, or IsPlaying() would say nothing about whether
        // the controller started it.
        animation->playAutomatically = false;
        animation->AddClip(std::make_shared<engine::AnimationClip>("GhostNull"), "GhostNull");
        bob = Make("Bob", ghost)->AddComponent<engine::Animator>();
        controller = ghost->AddComponent<GhostAnimatorController>();
        controller->_mainAnimator = bob;
    }
    // One frame as the game runs it: the backend applies the scaler, then the scene ticks.
    void Frame(int n = 1, bool applyScaler = true) {
        for (int i = 0; i < n; ++i) {
            // Skipping this imitates a canvas that has not reacted to a new rule yet: the scene
            // ticks, but the scale stays as it was.
            if (applyScaler) CanvasScaler::Apply(*scene, width, height);
            Tick();
        }
    }
    // Half the size of the canvas rect is compared directly with WorldPosition(), so both are in
    // canvas units.
    Vec2 CanvasCentre() const { return {scene->CanvasRect().width / 2, scene->CanvasRect().height / 2}; }
    GhostStage StageAfterFrame() {
        Frame();
        return controller->Stage();
    }

    // Frame() hands these to the scaler each time, so a test resizes the screen by changing them
    // between frames.
    int width = 720, height = 1280;
    CanvasScaler* scaler = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* ghost = nullptr;
    engine::Animation* animation = nullptr;
    engine::Animator* bob = nullptr;
    GhostAnimatorController* controller = nullptr;
};

// Width and height both match the reference here, so the scale is 1 under the shrink rule as well.
// The measure therefore sees no change, yet it must pass in a single frame instead of waiting for
// one.
TEST_F(GhostAnimatorControllerTest, AtTheReferenceShapeTheStagesRunOnePerFrameAndTheGhostLandsAtRest) {
    Build(720, 1280);
    Frame(3);
    EXPECT_EQ(controller->Stage(), GhostStage::Complete) << "idle until set up";
    controller->SetupGhost();
    EXPECT_EQ(controller->Stage(), GhostStage::None);

    // The stage reported after a frame is the step still to be run, not the one just done. After
    // the second frame, for example, the shrink rule is already set and the measure is next. The
    // second WaitToPlay shows that the controller stays there as long as nobody calls Play().
    const GhostStage expected[] = {GhostStage::ChangeCanvasTypeToShrink,
                                   GhostStage::ChangeCanvasTypeToMath,
                                   GhostStage::ChangeParentToCanvas,
                                   GhostStage::GhostToCenter,
                                   GhostStage::ChangeParentToDefault,
                                   GhostStage::CreateAnimation,
                                   GhostStage::WaitToPlay,
                                   GhostStage::WaitToPlay};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(StageAfterFrame(), expected[i]) << "frame " << i + 1;
        // GhostToCenter is the next step, so the move to the canvas has already happened and can
        // be checked here.
        if (expected[i] == GhostStage::GhostToCenter) {
            EXPECT_EQ(ghost->Parent(), &scaler->Object());
            EXPECT_EQ(ghost->SiblingIndex(), 0);
        }
        // Covers the first five frames. When the animator resumes after that is left open, except
        // that it must be running once the loop is over.
        if (i < 5) {
            EXPECT_FALSE(bob->enabled()) << "paused while the ghost is prepared, frame " << i + 1;
        }
        if (expected[i] == GhostStage::CreateAnimation) {
            // Back under its own parent, first, standing on the canvas centre.
            EXPECT_EQ(ghost->Parent(), holder);
            EXPECT_EQ(ghost->SiblingIndex(), 0);
            EXPECT_NEAR(ghost->Rect().WorldPosition().x, CanvasCentre().x, 1e-3f);
            EXPECT_NEAR(ghost->Rect().WorldPosition().y, CanvasCentre().y, 1e-3f);
        }
    }
    EXPECT_TRUE(bob->enabled());
    EXPECT_EQ(scaler->settings.screenMatchMode, Rule::Expand) << "the canvas's own rule is back";
    EXPECT_FLOAT_EQ(GhostAnimatorController::CanvasScale, 1);
    EXPECT_FLOAT_EQ(ghost->Rect().localScale().x, 2) << "R = 2 at the reference shape, set at once";

    // The built clip: zero-slope keys shifted by the delta, held before and after.
    auto clip = animation->GetClip("scaledGhost");
    ASSERT_TRUE(clip);
    const auto* y = clip->FindCurve("", engine::AnimProperty::AnchoredY);
    const auto* sx = clip->FindCurve("", engine::AnimProperty::ScaleX);
    // The curves are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(y && sx && clip->FindCurve("", engine::AnimProperty::AnchoredX) &&
                clip->FindCurve("", engine::AnimProperty::ScaleY));
    const float times[] = {0.84f, 1.39f, 1.6733f, 1.9733f};
    // The first value is read from the ghost, because the height of the canvas centre within the
    // holder depends on the layout. From there the ghost rises past its goal to 155, dips to 84
    // and settles at 100, the y of REST.
    const float values[] = {ghost->Rect().anchoredPosition().y, 155, 84, 100};
    ASSERT_EQ(y->Keys().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(y->Keys()[i].time, times[i], 1e-4f);
        EXPECT_FLOAT_EQ(y->Keys()[i].value, values[i]);
        EXPECT_EQ(y->Keys()[i].inTangent, 0);
        EXPECT_EQ(y->Keys()[i].outTangent, 0);
    }
    // The first key is at 0.84 s, so time 0 lies before it and must still give the start scale.
    EXPECT_FLOAT_EQ(sx->Evaluate(0), 2);

    controller->Play();
    EXPECT_EQ(StageAfterFrame(), GhostStage::Complete);
    EXPECT_TRUE(animation->IsPlaying("scaledGhost"));
    // Together with the frame that started the clip this makes 41 frames, about 0.68 s, which is
    // still before the first key.
    Frame(40);  // held at the centre, enlarged, for 0.84 s
    EXPECT_NEAR(ghost->Rect().WorldPosition().y, CanvasCentre().y, 1e-3f);
    EXPECT_FLOAT_EQ(ghost->Rect().localScale().x, 2);
    // Now 131 frames have played, about 2.18 s, which is past the last key at 1.9733 s.
    Frame(90);
    EXPECT_FLOAT_EQ(ghost->Rect().anchoredPosition().x, REST.x);
    EXPECT_FLOAT_EQ(ghost->Rect().anchoredPosition().y, REST.y) << "it ends where it was placed";
    EXPECT_FLOAT_EQ(ghost->Rect().localScale().x, 1);
    EXPECT_FLOAT_EQ(ghost->Rect().localScale().y, 1);
}

TEST_F(GhostAnimatorControllerTest, CanvasScaleAndTheStartScaleFollowTheScreenShape) {
    struct Case {
        int w, h;
        Rule rule;
        float match;
        // canvasScale is the scale under the shrink rule divided by the scale under the canvas's
        // own rule. At 1080 x 2400 the sides are 1.5 and 1.875 times the reference: shrink takes
        // the larger, expand the smaller, and 1.875 / 1.5 = 1.25. At 1920 x 1080 they are 2.66667
        // and 0.84375, which gives 3.16049. A match of 0.5 at 720 x 2560 scales by the root of 1 x
        // 2, so 2 / 1.41421 = 1.41421.
        float canvasScale, r;
    };
    const Case cases[] = {
        // Twice as tall as the reference: R = 2 x 0.5 x CanvasScale, CanvasScale itself.
        {720, 2560, Rule::MatchWidthOrHeight, 0, 2, 2},
        {720, 2560, Rule::MatchWidthOrHeight, 0.5f, 1.41421f, 1.41421f},
        {720, 2560, Rule::Expand, 0, 2, 2},
        // A tall phone and a wide desktop window under the game's own rule.
        {1080, 2400, Rule::Expand, 0, 1.25f, 2},
        {1920, 1080, Rule::Expand, 0, 3.16049f, 2},
    };
    for (const Case& c : cases) {
        // Replacing the scene destroys the previous case's objects, so the fixture's pointers are
        // stale until Build() sets them again.
        scene = std::make_unique<engine::Scene>();
        GhostAnimatorController::ResetForTests();
        Build(c.w, c.h, c.rule, c.match);
        controller->SetupGhost();
        Frame(7);
        EXPECT_EQ(controller->Stage(), GhostStage::WaitToPlay) << c.w << "x" << c.h << " waits one frame";
        EXPECT_NEAR(GhostAnimatorController::CanvasScale, c.canvasScale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(ghost->Rect().localScale().x, c.r, 1e-4f) << c.w << "x" << c.h;
        // The controller has to restore the rule it found, which is not the same one in each case.
        EXPECT_EQ(scaler->settings.screenMatchMode, c.rule);
        EXPECT_NEAR(ghost->Rect().WorldPosition().x, CanvasCentre().x, 1e-2f);
        EXPECT_NEAR(ghost->Rect().WorldPosition().y, CanvasCentre().y, 1e-2f);
    }
}

TEST_F(GhostAnimatorControllerTest, TheMeasureWaitsForTheCanvasAndGivesUpWhenItNeverChanges) {
    Build(1080, 2400);
    controller->SetupGhost();
    // The rule changes during the second tick, after the scaler was applied for that frame, so the
    // canvas still has its old scale when this returns.
    Frame(2);
    EXPECT_EQ(scaler->settings.screenMatchMode, Rule::Shrink);
    Frame(2, false);  // the canvas has not updated yet: the scale is the old one
    EXPECT_EQ(controller->Stage(), GhostStage::ChangeCanvasTypeToMath);
    // The scaler now applies the shrink rule before the tick, so the measure finds a new scale,
    // takes it and puts the old rule back in the same step.
    Frame();
    EXPECT_EQ(controller->Stage(), GhostStage::ChangeParentToCanvas);
    EXPECT_EQ(scaler->settings.screenMatchMode, Rule::Expand);
    Frame(5);
    EXPECT_FLOAT_EQ(GhostAnimatorController::CanvasScale, 1.25f);

    // A letterboxed canvas scales the same under every rule: left waiting, the shrink rule
    // would stay in force for good. It goes on after a few frames with the rule restored.
    scaler->settings.letterbox = true;
    controller->SetupGhost();
    // Two frames lead to the measure, and the rest are one fewer than it is willing to wait. The
    // next single frame is the one in which it gives up.
    Frame(2 + GhostAnimatorController::GIVE_UP_FRAMES - 1);
    EXPECT_EQ(controller->Stage(), GhostStage::ChangeCanvasTypeToMath);
    Frame();
    EXPECT_EQ(controller->Stage(), GhostStage::ChangeParentToCanvas);
    EXPECT_EQ(scaler->settings.screenMatchMode, Rule::Expand);
    EXPECT_EQ(LogsContaining("the canvas scale did not change under the shrink rule"), 1u);
    Frame(5);
    EXPECT_EQ(controller->Stage(), GhostStage::WaitToPlay);
    // The scale did not change, so the ratio is 1. It also replaces the 1.25 left by the first
    // run.
    EXPECT_FLOAT_EQ(GhostAnimatorController::CanvasScale, 1);
}

TEST_F(GhostAnimatorControllerTest, PlayRequestsAreKeptUntilWaitToPlayAndPlayOnce) {
    Build(720, 1280);
    controller->Play();
    controller->SetupGhost();
    Frame(7);
    EXPECT_EQ(controller->Stage(), GhostStage::WaitToPlay) << "a Play() before SetupGhost() is cancelled";
    EXPECT_FALSE(animation->IsPlaying());

    auto first = animation->GetClip("scaledGhost");
    controller->SetupGhost();
    // Two frames here and five below make the seven that lead to WaitToPlay, so the request
    // arrives in the middle of the run and has to be remembered.
    Frame(2);
    controller->Play();  // while the stages still run
    Frame(5);
    EXPECT_EQ(controller->Stage(), GhostStage::WaitToPlay) << "CreateAnimation just ran";
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NE(animation->GetClip("scaledGhost"), first) << "each run builds a new clip";
    Frame();
    EXPECT_EQ(controller->Stage(), GhostStage::Complete) << "played at the first step in WaitToPlay";
    EXPECT_TRUE(animation->IsPlaying("scaledGhost"));

    // 150 frames are 2.5 s, longer than the clip, so it has ended by itself.
    Frame(150);
    EXPECT_FALSE(animation->IsPlaying());
    controller->Play();
    Frame(3);
    EXPECT_FALSE(animation->IsPlaying()) << "a Play() in Complete does nothing";

    controller->SetupGhost();
    Frame(7);
    controller->Play();
    controller->Play();
    Frame(10);
    EXPECT_TRUE(animation->IsPlaying("scaledGhost"));
    // The frame that starts the clip already counts, so ten frames give 10/60 s. A restart by the
    // second request would leave a shorter time.
    EXPECT_NEAR(animation->PlayTime(), 10.0f / 60, 1e-4f) << "two Play() calls start it once, never again";
}

TEST_F(GhostAnimatorControllerTest, DisablingPausesTheStagesAndEnablingMeasuresAgain) {
    Build(720, 1280);
    controller->SetupGhost();
    // Leaves the run waiting at the measure, so a stage that moved on while the controller is
    // disabled would show.
    Frame(2);
    controller->SetEnabled(false);
    Frame(5);
    EXPECT_EQ(controller->Stage(), GhostStage::ChangeCanvasTypeToMath);
    width = 720;
    height = 2560;
    // No Frame() follows before the check, so the new size has to be applied by hand.
    CanvasScaler::Apply(*scene, width, height);
    controller->SetEnabled(true);
    // The aspect is height over width: (2560 / 720) / (1280 / 720) = 2. No frame has run since
    // enabling, so the measuring happens in the enabling itself.
    EXPECT_FLOAT_EQ(controller->RealAspect() / controller->RefAspect(), 2);
}

}  // namespace
