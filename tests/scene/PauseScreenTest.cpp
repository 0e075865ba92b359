// The pause screen in the built game: it dims the board without taking it away, keeps
// the attempt, and its buttons resume, restart or leave.
#include "GameSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "flow/GameEvents.h"
#include "progress/LevelGroup.h"
#include "scene/PauseScreen.h"

namespace scenetest {
namespace {

// Plays small levels, pauses them by button or back key, and compares the board before and after.
// The game panel stays active under the pause card, so the tests look at both panels together:
// visibility, alpha, taps and drawing order. The ways out differ in what they keep: continuing
// keeps the attempt, restarting clears it, leaving closes the panel, and skipping pays coins and
// moves on. Coins and the current level live in the shared Scores instance, so tests set the coins
// they depend on.
const std::string PAUSE = "Canvas/Pause/Content/";
const std::string PLAY = "Canvas/GamePlay/";

class PauseScreenTest : public GameSceneTest {
protected:
    SceneObject* GamePanel() const { return Node("Canvas/GamePlay"); }
    // Read at a text inside the panel, so that a fade applied further up the tree is meant to show
    // here too.
    float GameAlpha() const { return engine::CanvasGroup::EffectiveAlpha(*Node(PLAY + "Content/MoveText")); }
    // A panel without an animator counts as not animating.
    bool PanelAnimates() const {
        const auto* animator = GamePanel()->GetComponent<engine::Animator>();
        return animator && animator->enabled();
    }
    bool BoardTakesTaps() const { return engine::CanvasGroup::BlocksRaycasts(*Node(PLAY + "Content")); }
    // A missing button or component reads as not pressable, so the cases that expect true also
    // prove that the button exists.
    bool SkipPressable() const {
        const SceneObject* o = Node(PAUSE + "SkipButton");
        const auto* button = o ? o->GetComponent<engine::Selectable>() : nullptr;
        return button && button->IsInteractable();
    }
    // Checks only that the state has changed. The swap of the screens may still be running, so
    // callers use Settle before they rely on its end.
    void Pause() {
        Tap(PLAY + "PauseButton");
        ASSERT_EQ(GameManager::GetGameState(), State::Pause);
    }
};

TEST_F(PauseScreenTest, TheBoardStaysInViewUnderTheDimmedCard) {
    Play(3);
    Pause();
    // Through the whole swap the board never fades: the pause card comes over it.
    for (int i = 0; i < 40; ++i) {
        // Looks at each frame, because a short dip in the middle of the swap would be gone by the
        // time the screens have settled.
        Frames(1);
        ASSERT_TRUE(GamePanel()->ActiveInHierarchy()) << "frame " << i;
        ASSERT_FLOAT_EQ(GameAlpha(), 1.0f) << "frame " << i;
    }
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Shown("Canvas/Pause"));
    EXPECT_EQ(CountOf("PopupOpen"), 1);
    // Later siblings are drawn over earlier ones.
    EXPECT_GT(Node("Canvas/Pause")->SiblingIndex(), GamePanel()->SiblingIndex()) << "drawn above the board";
    EXPECT_FALSE(BoardTakesTaps());
    EXPECT_TRUE(Shown(PAUSE + "ContinueButton"));
    EXPECT_TRUE(Shown(PAUSE + "PauseRestartButton"));
    EXPECT_TRUE(Shown(PAUSE + "HomeButton"));
}

TEST_F(PauseScreenTest, ContinueGoesBackToTheSameAttempt) {
    Play(3);
    Slide("B", 0, -4);
    Slide("C", 0, -2);
    const int loads = Board().LoadCount();
    Pause();
    ASSERT_TRUE(Settle());

    // A drag on the board under the card moves nothing.
    Slide("C", 0, 2);
    // Had the drag got through, C would be back at (3, 2), where it stood before its slide by -2.
    EXPECT_EQ(Board().FindBar("C")->pos, engine::Vec2(3, 0));

    Tap(PAUSE + "ContinueButton");
    EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(GameAlpha(), 1.0f) << "the board does not fade in again, frame " << i;
    }
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Shown("Canvas/Pause"));
    // Equal positions alone could come from a reload that replays the moves; the load count rules
    // that out.
    EXPECT_EQ(Board().LoadCount(), loads) << "not reloaded";
    EXPECT_EQ(TextOf(PLAY + "Content/MoveText"), "2/3");
    ASSERT_EQ(Board().movingSteps().size(), 2u);
    EXPECT_EQ(Board().FindBar("B")->pos, engine::Vec2(6, 0));
    EXPECT_EQ(Board().FindBar("C")->pos, engine::Vec2(3, 0));
    EXPECT_TRUE(BoardTakesTaps());
    EXPECT_TRUE(PanelAnimates()) << "animates again";

    // And the attempt goes on to the win.
    Slide("0", 5, 0);
    // The third move completes the design count of 3. As this level closes the package, the win
    // leads to EndGame and not to LevelClear.
    EXPECT_EQ(TextOf(PLAY + "Content/MoveText"), "3/3");
    EXPECT_TRUE(WaitForState(State::EndGame)) << "the package's last level";
}

TEST_F(PauseScreenTest, TheBackKeyPausesAndResumes) {
    Play(3);
    Slide("B", 0, -4);
    // Press and release go into separate frames, so that each call is one complete key stroke and
    // the next call counts as a new press.
    const auto PressBack = [this] {
        engine::Input::PushKey(engine::Key::Escape, true);
        Frames(1);
        engine::Input::PushKey(engine::Key::Escape, false);
        Frames(1);
    };
    PressBack();
    EXPECT_EQ(GameManager::GetGameState(), State::Pause);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(GamePanel()->ActiveSelf());
    PressBack();
    EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TextOf(PLAY + "Content/MoveText"), "1/3");
    EXPECT_TRUE(BoardTakesTaps());
}

TEST_F(PauseScreenTest, RestartFromThePauseStartsTheLevelAgain) {
    Play(3);
    Slide("B", 0, -4);
    Pause();
    ASSERT_TRUE(Settle());
    Tap(PAUSE + "PauseRestartButton");
    EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TextOf(PLAY + "Content/MoveText"), "0/3");
    EXPECT_TRUE(Board().movingSteps().empty());
    // The slide by -4 had taken B from (6, 4) to (6, 0), so this is its starting place again.
    EXPECT_EQ(Board().FindBar("B")->pos, engine::Vec2(6, 4));
}

TEST_F(PauseScreenTest, LeavingForHomeTakesTheBoardAlong) {
    Play(1);
    Pause();
    ASSERT_TRUE(Settle());
    Tap(PAUSE + "HomeButton");
    EXPECT_EQ(GameManager::GetGameState(), State::Home);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(GamePanel()->ActiveSelf());
    EXPECT_FALSE(Shown("Canvas/Pause"));
    // What the pause changes on the game panel has to be undone on this way out as well, not just
    // on Continue; otherwise the next game would open with a panel that does not animate or takes
    // no taps.
    EXPECT_TRUE(PanelAnimates());

    // The next game opens with the ordinary swap.
    Play(2);
    EXPECT_TRUE(GamePanel()->ActiveSelf());
    EXPECT_FLOAT_EQ(GameAlpha(), 1.0f);
    EXPECT_TRUE(BoardTakesTaps());
    EXPECT_EQ(TextOf(PLAY + "Content/MoveText"), "0/1");
}

TEST_F(PauseScreenTest, AWinThatEndsDuringThePauseLeadsToTheLevelClear) {
    Play(2);
    Slide("0", 2, 0);  // the winning move; the level ends 0.5 s later
    // Comes within that half second, so the win is still pending when the pause begins and has to
    // finish under the card.
    Pause();
    EXPECT_TRUE(WaitForState(State::LevelClear));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(GamePanel()->ActiveSelf()) << "the board goes with the pause screen";
    EXPECT_FALSE(Shown("Canvas/Pause"));
    // The win was still recorded. One move against a design count of 1 earns three stars, and the
    // fallback 0 would show a missing record.
    EXPECT_EQ(UITemplate::Scores::Instance().CurrentLevelGroup().GetNumStarInWorld(2, 0), 3);
}

TEST_F(PauseScreenTest, SkipNeedsItsPriceInCoins) {
    // One coin below the price, exactly the price, and one above: having just enough is enough.
    const struct {
        int coins;
        bool pressable;
    } cases[] = {{29, false}, {30, true}, {31, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        Play(1);
        UITemplate::Scores::Instance().SetCoin(c.coins);
        Pause();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(TextOf(PAUSE + "SkipButton/SkipPrice/Amount"), "30");
        EXPECT_EQ(SkipPressable(), c.pressable);
        // Leaves the pause, so that the next case starts from the game with its own number of
        // coins.
        GoTo(State::GamePlay);
    }
    // The signal alone cannot skip without the coins either.
    UITemplate::Scores::Instance().SetCoin(29);
    // Raised directly, this goes past the disabled button, so the handler has to check the price
    // itself. Level and coins both stay as they were.
    UITemplate::GameEvents::SkipAction();
    EXPECT_EQ(UITemplate::Scores::Instance().CurrentLevelIndex, 1);
    EXPECT_EQ(UITemplate::Scores::Instance().Coin(), 29);
}

TEST_F(PauseScreenTest, SkipTakesTheCoinsAndOpensTheNextLevelWithoutStars) {
    UITemplate::LevelGroup& easy = UITemplate::Scores::Instance().CurrentLevelGroup();
    Play(1);
    UITemplate::Scores::Instance().SetCoin(70);
    Slide("B", 0, -2);
    Pause();
    ASSERT_TRUE(Settle());
    Tap(PAUSE + "SkipButton");
    ASSERT_TRUE(WaitForState(State::GamePlay));
    ASSERT_TRUE(Settle());
    // 70 less the price of 30. The second skip below takes the 40 down to 10.
    EXPECT_EQ(UITemplate::Scores::Instance().Coin(), 40);
    EXPECT_EQ(UITemplate::Scores::Instance().CurrentLevelIndex, 2);
    EXPECT_EQ(TextOf(PLAY + "Title"), "Level 2");
    // A search limited to position 0 is a test for a prefix, so the check does not depend on the
    // design count after the slash.
    EXPECT_EQ(TextOf(PLAY + "Content/MoveText").rfind("0/", 0), 0u) << "level 2, fresh";
    EXPECT_TRUE(Board().movingSteps().empty());
    EXPECT_EQ(easy.CompletedLevel(), 1) << "the next level is open";
    // The fallback -1 tells a level with nothing stored from one stored with 0 stars.
    EXPECT_EQ(easy.GetNumStarInWorld(1, -1), -1) << "no stars for a skipped level";
    EXPECT_EQ(easy.GetBestMove(1, -1), -1) << "and no best";

    // The last level of the package: the skip leads to the end of the package.
    Play(3);
    Pause();
    ASSERT_TRUE(Settle());
    Tap(PAUSE + "SkipButton");
    ASSERT_TRUE(WaitForState(State::EndGame));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(UITemplate::Scores::Instance().Coin(), 10);
    // Goes from 1 straight to 3 although level 2 was neither won nor skipped: the skipped level's
    // own number is recorded, not a count of finished levels.
    EXPECT_EQ(easy.CompletedLevel(), 3);
    EXPECT_EQ(easy.GetNumStarInWorld(3, -1), -1);

    // A skipped level can be played and won later, and then it earns its stars.
    Play(1);
    Slide("B", 0, -2);
    Slide("0", 4, 0);
    ASSERT_TRUE(WaitForState(State::LevelClear));
    // The earlier skip must not block the record: the same query gave -1 above.
    EXPECT_GT(easy.GetNumStarInWorld(1, -1), 0);
}

}  // namespace
}  // namespace scenetest
