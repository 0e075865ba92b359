// The home screen's intro in the built scene: the ghost's entrance, the start buttons
// that wait for it (and for the cloud save when the player allowed the connection), the
// hidden replay and the hidden star.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "mascot/GhostAnimatorController.h"
#include "progress/screens/HomeUiManager.h"
#include "progress/screens/StarEasterEggCollection.h"
#include "scene/GameSceneFixture.h"
#include "services/SocialFunctions.h"

namespace {

using scenetest::GameSceneTest;
using State = UITemplate::GameState;
using UITemplate::GameManager;

// Follows the home screen's intro second by second in the built scene. OpenHome stops at the
// intro's first frame, and the tests then tick fixed times and check the ghost's place, the start
// button and the block on screen changes. The button counts as usable when its canvas groups let
// both pointer and keyboard through. Consent and the arrival of the cloud save are shared settings
// that tests write directly, so they are set before Home opens and cleared afterwards.
const std::string HOME = "Canvas/Home/";
const std::string NEW_GAME = HOME + "Content/StartButtons/NewGameButton";
const std::string GHOST = HOME + "Content/Mascot/Ghost";

class HomeIntroTest : public GameSceneTest {
protected:
    void TearDown() override {
        // The save flag is static and outlives the scene, so without this reset a later test would
        // find the save already loaded.
        UITemplate::SocialFunctions::ResetForTests();
        GameSceneTest::TearDown();
    }
    UITemplate::HomeUiManager& Home() const {
        return *Node("Canvas/Home")->GetComponent<UITemplate::HomeUiManager>();
    }
    std::string HomeAnimation() const {
        return Node("Canvas/Home")->GetComponent<engine::Animator>()->CurrentStateName();
    }
    // A pointer and the keyboard both reach it.
    bool NewGameTakesTaps() const {
        return engine::CanvasGroup::BlocksRaycasts(*Node(NEW_GAME)) &&
               engine::CanvasGroup::IsInteractable(*Node(NEW_GAME));
    }
    float NewGameAlpha() const { return engine::CanvasGroup::EffectiveAlpha(*Node(NEW_GAME)); }
    // Half the canvas size, used as a world position, so it holds for a canvas whose corner is at
    // the origin.
    engine::Vec2 Centre() const { return {scene->CanvasRect().width / 2, scene->CanvasRect().height / 2}; }
    // Home for the first time in the run, up to the first frame of its intro (once the
    // screen before it has hidden).
    void OpenHome() {
        // GoTo is not used here, because it waits until the screen change is released and the
        // intro would be over by then.
        GameManager::SetGameState(State::Home);
        ASSERT_EQ(GameManager::GetGameState(), State::Home);
        // Gives the previous screen up to 60 frames, one second, to hide; the check after the loop
        // tells a late start from a found one.
        for (int i = 0; i < 60 && HomeAnimation() != "firstShow"; ++i) Frames(1);
        ASSERT_EQ(HomeAnimation(), "firstShow");
    }
};

TEST_F(HomeIntroTest, TheGhostFliesInFromTheCentreAndTheButtonsTakeTapsOnlyAfterTheIntro) {
    SceneObject* ghost = Node(GHOST);
    // Read before Home opens, since the intro moves the ghost away from this place and has to
    // bring it back.
    const engine::Vec2 rest = ghost->Rect().anchoredPosition();
    OpenHome();
    Seconds(0.6);
    EXPECT_NEAR(ghost->Rect().WorldPosition().x, Centre().x, 0.01f) << "held at the centre";
    EXPECT_NEAR(ghost->Rect().WorldPosition().y, Centre().y, 0.01f);
    EXPECT_FLOAT_EQ(ghost->Rect().localScale().x, 2) << "enlarged at the reference shape";
    EXPECT_TRUE(Home().Blocked());

    Seconds(0.5);
    EXPECT_FALSE(engine::CanvasGroup::BlocksRaycasts(*Node(NEW_GAME)));
    EXPECT_FALSE(engine::CanvasGroup::IsInteractable(*Node(NEW_GAME))) << "nor can the keyboard press it";
    // Tap needs the node to be active, not usable, so the press really is sent and it is the event
    // system that must ignore it.
    Tap(NEW_GAME);
    EXPECT_EQ(GameManager::GetGameState(), State::Home) << "New Game is not tappable during the intro";

    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Home().Blocked());
    EXPECT_EQ(ghost->Rect().anchoredPosition(), rest) << "it lands where Home places it";
    EXPECT_FLOAT_EQ(ghost->Rect().localScale().x, 1);
    // Settle returns when the block is lifted; the button's own show animation needs a little
    // longer to reach full alpha.
    Seconds(0.3);
    EXPECT_TRUE(NewGameTakesTaps());
    EXPECT_FLOAT_EQ(NewGameAlpha(), 1);
    EXPECT_EQ(scene->FindByName("Loader"), nullptr) << "no wait without the player's consent";

    // After the intro the buttons show at once, without a waiting ghost, consent or not.
    UITemplate::Scores::Instance().GooglePlayMessageAllowed = true;
    auto* newGame = Node(NEW_GAME)->GetComponent<engine::Animator>();
    // Consent is now given and no save has been loaded, which would call for a wait during the
    // intro. Called after it, the buttons show without one.
    Home().PlayButtonsAnimation();
    EXPECT_EQ(scene->FindByName("Loader"), nullptr);
    Frames(2);
    EXPECT_EQ(newGame->CurrentStateName(), "show");
    EXPECT_FALSE(GameManager::GetBlockChangeGameState());
    Seconds(0.3);
    Tap(NEW_GAME);
    EXPECT_EQ(GameManager::GetGameState(), State::Packages);
}

TEST_F(HomeIntroTest, FiveTapsAfterTheIntroReplayItAndTapsDuringItDoNotCount) {
    OpenHome();
    Seconds(0.5);
    // Called directly, which skips the raycast: the method itself has to refuse clicks while the
    // intro runs.
    for (int i = 0; i < 5; ++i) Home().PlayAnimationAgain();  // during the intro
    EXPECT_EQ(Home().Clicks(), 0);
    ASSERT_TRUE(Settle());
    Seconds(0.3);
    ASSERT_EQ(HomeAnimation(), "firstShow") << "the intro's pose holds";

    for (int i = 0; i < 4; ++i) {
        Tap(HOME + "HomeBackground");
        Seconds(0.4);  // no time limit between taps
    }
    EXPECT_EQ(Home().Clicks(), 4);
    EXPECT_FALSE(Home().Blocked()) << "four taps do nothing";
    Tap(HOME + "Content/Mascot/Ghost");  // taps on what takes none count too
    // Back to zero, not five: the tap that starts the replay also restarts the count.
    EXPECT_EQ(Home().Clicks(), 0);
    EXPECT_TRUE(Home().Blocked()) << "the fifth replays the intro";
    Seconds(0.6);
    EXPECT_NEAR(Node(GHOST)->Rect().WorldPosition().y, Centre().y, 0.01f);
    EXPECT_FALSE(NewGameTakesTaps());
    Seconds(2);
    EXPECT_FALSE(Home().Blocked());
    EXPECT_TRUE(NewGameTakesTaps());
}

TEST_F(HomeIntroTest, WithTheConnectionAllowedTheButtonsWaitForTheSaveOrTheTimeOut) {
    struct Case {
        const char* what;
        double loadAfter;  // seconds after the wait began; < 0: never
        double shownBy;    // the buttons take taps by then
    };
    const Case cases[] = {
        {"the save arrives", 1.0, 1.5},
        {"the waiting ghost times out", -1, 5.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case ends with the save loaded, so the flag is cleared or the second would
        // have nothing to wait for.
        UITemplate::SocialFunctions::SaveLoaded = false;
        UITemplate::Scores::Instance().GooglePlayMessageAllowed = true;
        // Makes the next visit to Home count as the first of the run again, so that the second
        // case gets the full intro too.
        UITemplate::UiManager::ResetForTests();
        GameManager::SetGameState(State::Levels);
        ASSERT_TRUE(Settle());
        OpenHome();
        Seconds(2.2);  // the intro asks for the buttons at 2.1 s
        SceneObject* loader = scene->FindByName("Loader");
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->Parent(), Node("Canvas/Home"));
        // The wait began at 2.1 s, so it is 0.1 s old before this line and 0.4 s after it. That
        // 0.4 is what the two sums below take off.
        Seconds(0.3);
        EXPECT_TRUE(GameManager::GetBlockChangeGameState()) << "the waiting ghost holds the screen";
        EXPECT_FALSE(NewGameTakesTaps());
        if (c.loadAfter >= 0) {
            // For the first case 1.0 - 0.4 = 0.6 s more, so the save arrives one second into the
            // wait.
            Seconds(c.loadAfter - 0.4);
            UITemplate::SocialFunctions::SaveLoaded = true;
        }
        // Without a save, 5.5 - 0.4 = 5.1 s more brings the wait to 5.5 s, by when it must have
        // given up by itself.
        Seconds(c.shownBy - 0.4);
        EXPECT_EQ(scene->FindByName("Loader"), nullptr);
        EXPECT_FALSE(GameManager::GetBlockChangeGameState());
        EXPECT_TRUE(NewGameTakesTaps());
    }
}

TEST_F(HomeIntroTest, SixQuickTapsOnTheStarThrowItsBurstAndSlowOnesDoNot) {
    OpenHome();
    ASSERT_TRUE(Settle());
    auto* star = Node(HOME + "Star")->GetComponent<UITemplate::StarEasterEggCollection>();
    auto* burst = Node(HOME + "Star/StarBurst")->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(star && burst);
    EXPECT_FALSE(Shown(HOME + "Star/StarBurst"));

    for (int i = 0; i < 6; ++i) {  // 0.6 s apart: each pause forgets the tap before
        Tap(HOME + "Star");
        // A tap takes two frames itself, so they are subtracted: 34 frames here and 2 in the tap
        // make 36, exactly 0.6 s from press to press.
        Seconds(0.6 - 2.0 / 60);
    }
    EXPECT_EQ(star->Clicks(), 0);
    EXPECT_FALSE(Shown(HOME + "Star/StarBurst"));

    for (int i = 0; i < 6; ++i) {
        Tap(HOME + "Star");
        // Here 16 and 2 frames make 0.3 s, short enough to keep the count. No pause follows the
        // sixth tap, so the zero checked next comes from the tap and not from waiting.
        if (i < 5) Seconds(0.3 - 2.0 / 60);
    }
    EXPECT_EQ(star->Clicks(), 0) << "the sixth played it and started over";
    Seconds(0.3);
    EXPECT_TRUE(Shown(HOME + "Star/StarBurst"));
    EXPECT_EQ(burst->ParticleCount(), static_cast<std::size_t>(UITemplate::StarEasterEggCollection::BURST));
    EXPECT_EQ(Home().Clicks(), 0) << "taps on the star are its own";
    // The burst has to hide itself again once it has played, with no further tap.
    Seconds(2);
    EXPECT_FALSE(Shown(HOME + "Star/StarBurst"));
}

}  // namespace
