/*
 * Checks how the start screen's two buttons follow the saved game. Clicks are raised directly on
 * the buttons and read back from the Scores singleton, while PlayAnimation and HideButton are
 * called on the controller and judged by visibility, tint and animator state. Scores is shared by
 * the whole process, so the fixture resets the game before and after each test. Tests that depend
 * on the controller having started must run a frame first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/GamePlaySave.h"
#include "progress/Scores.h"
#include "progress/screens/StartButtonsController.h"
#include "shared/TestSupport.h"

namespace {

using engine::Color;
using engine::SceneObject;
using UITemplate::Scores;

const Color kGreen{0.1f, 0.85f, 0.55f, 1};
const Color kGray{0.55f, 0.6f, 0.66f, 1};

// The two start buttons, each a button with a pill image and an animator that takes
// "show" and "hide".
class StartButtons : public testing::Test {
protected:
    // The buttons are handed over after AddComponent returns, so the controller can't use them
    // while it wakes. No frame is run here; each test decides whether it needs one.
    void SetUp() override {
        testsupport::ResetGame();
        scene = std::make_unique<engine::Scene>();
        root = scene->CreateObject("StartButtons");
        continueButton = Button("ContinueButton");
        newGameButton = Button("NewGameButton");
        controller = root->AddComponent<UITemplate::StartButtonsController>();
        controller->_continueButton = continueButton;
        controller->_newGameButton = newGameButton;
        controller->_greenColor = kGreen;
        controller->_grayColor = kGray;
    }
    void TearDown() override {
        scene.reset();
        testsupport::ResetGame();
    }
    SceneObject* Button(const std::string& name) {
        SceneObject* b = scene->CreateObject(name, root);
        // Half alpha differs from the alpha of 1 in both kGreen and kGray, so a tint that copied
        // the whole colour would show up in the comparisons.
        b->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.5f);
        b->AddComponent<engine::Button>();
        auto* animator = b->AddComponent<engine::Animator>();
        // Unscaled time matches the clock the stagger test reads.
        animator->useUnscaledTime = true;
        // The states carry no clip, as the tests look only at state names and triggers.
        animator->AddState("idle", nullptr);
        animator->AddState("show", nullptr);
        animator->AddState("hide", nullptr);
        animator->AddAnyStateTransition("show", "show");
        animator->AddAnyStateTransition("hide", "hide");
        return b;
    }
    static engine::Animator& AnimatorOf(SceneObject* b) { return *b->GetComponent<engine::Animator>(); }
    static Color ColorOf(SceneObject* b) {
        const auto* image = b->GetComponent<engine::Image>();
        return image ? image->color : Color::Clear();
    }
    void Frame() { scene->Tick(1.0 / 60); }

    std::unique_ptr<engine::Scene> scene;
    SceneObject* root = nullptr;
    SceneObject* continueButton = nullptr;
    SceneObject* newGameButton = nullptr;
    UITemplate::StartButtonsController* controller = nullptr;
};

TEST_F(StartButtons, ContinueSetsFromSaveAndNewGameClearsIt) {
    Frame();  // the buttons were set after the controller woke: it hooks them when it starts
    continueButton->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_TRUE(Scores::Instance().FromSave);
    // Clicked second on purpose: the flag is known to be true by now, so a false here proves the
    // click cleared it.
    newGameButton->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_FALSE(Scores::Instance().FromSave);
}

TEST_F(StartButtons, ContinueShowsOnlyWithASaveAndTheButtonThatLeadsOnIsGreen) {
    struct Case {
        bool save;
        bool continueShown;
        Color continueColor, newGameColor;
    };
    // Both cases run on one controller. The first hides the continue button, so the second also
    // proves that it is brought back.
    for (const Case& c : {Case{false, false, kGray, kGreen}, Case{true, true, kGreen, kGray}}) {
        SCOPED_TRACE(c.save ? "with a save" : "without a save");
        // An empty save is enough, as the case turns on whether one exists.
        Scores::Instance().GamePlaySave = c.save ? std::make_shared<::GamePlaySave>() : nullptr;
        controller->PlayAnimation();
        EXPECT_EQ(continueButton->ActiveSelf(), c.continueShown);
        // Only red, green and blue change: the images keep their own alpha.
        EXPECT_EQ(ColorOf(continueButton), c.continueColor.WithAlpha(0.5f));
        EXPECT_EQ(ColorOf(newGameButton), c.newGameColor.WithAlpha(0.5f));
    }
}

TEST_F(StartButtons, ATintWhileTheButtonLooksDisabledKeepsTheImagesOwnAlpha) {
    // The intro holds the buttons (not interactable, drawn half clear) when it tints them.
    auto* button = newGameButton->GetComponent<engine::Button>();
    button->SetInteractable(false);
    // Applies the disabled look at once, so the image's alpha is already below 0.5 when
    // PlayAnimation tints it. A tint that took this dimmed alpha for the image's own would leave
    // the button too faint after it is enabled again.
    button->Refresh(true);
    ASSERT_LT(ColorOf(newGameButton).a, 0.5f) << "the disabled look is on";
    controller->PlayAnimation();
    button->SetInteractable(true);
    button->Refresh(true);
    // Green is expected because this test sets no save, which makes new game the button that leads
    // on.
    EXPECT_EQ(ColorOf(newGameButton), kGreen.WithAlpha(0.5f));
}

TEST_F(StartButtons, ButtonsAppearOneByOneAFifthOfASecondApart) {
    Scores::Instance().GamePlaySave = std::make_shared<::GamePlaySave>();
    Frame();
    controller->PlayAnimation();
    double shownContinue = -1, shownNewGame = -1;
    // Gives up after 60 frames, one second of scene time; a button never seen in "show" keeps its
    // -1 and fails the asserts below.
    for (int i = 0; i < 60 && shownNewGame < 0; ++i) {
        Frame();
        // The check for a negative value keeps the time of the first frame in "show" and ignores
        // later ones.
        if (shownContinue < 0 && AnimatorOf(continueButton).IsInState("show"))
            shownContinue = engine::Time::unscaledTime;
        if (shownNewGame < 0 && AnimatorOf(newGameButton).IsInState("show"))
            shownNewGame = engine::Time::unscaledTime;
    }
    ASSERT_GE(shownContinue, 0);
    ASSERT_GE(shownNewGame, 0);
    // Times are sampled once a frame, so the gap may be off by about a frame; the tolerance is 1.5
    // frames, or 0.025 s.
    EXPECT_NEAR(shownNewGame - shownContinue, UITemplate::StartButtonsController::STAGGER_SECONDS, 1.5 / 60);
}

TEST_F(StartButtons, HidingTriggersEveryActiveButtonAtOnce) {
    continueButton->SetActive(false);
    controller->HideButton();
    // Read with no frame in between, so the trigger is seen as HideButton left it, before the
    // animator has a tick to act on it.
    EXPECT_TRUE(AnimatorOf(newGameButton).IsTriggerSet("hide"));
    EXPECT_FALSE(AnimatorOf(continueButton).IsTriggerSet("hide"));
}

}  // namespace
