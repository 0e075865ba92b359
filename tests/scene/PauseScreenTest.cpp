// The pause screen in the built game: it dims the board without taking it away, keeps
// the attempt, and its buttons resume, restart or leave.
#include "GameSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/PauseScreen.h"

namespace scenetest {
namespace {

const std::string PAUSE = "Canvas/Pause/Content/";
const std::string PLAY = "Canvas/GamePlay/";

class PauseScreenTest : public GameSceneTest {
protected:
    SceneObject* GamePanel() const { return Node("Canvas/GamePlay"); }
    float GameAlpha() const { return engine::CanvasGroup::EffectiveAlpha(*Node(PLAY + "Content/MoveText")); }
    bool PanelAnimates() const {
        const auto* animator = GamePanel()->GetComponent<engine::Animator>();
        return animator && animator->enabled();
    }
    bool BoardTakesTaps() const { return engine::CanvasGroup::BlocksRaycasts(*Node(PLAY + "Content")); }
    void Pause() {
        Tap(PLAY + "Content/PauseButton");
        ASSERT_EQ(GameManager::GetGameState(), State::Pause);
    }
};

TEST_F(PauseScreenTest, TheBoardStaysInViewUnderTheDimmedCard) {
    Play(3);
    Pause();
    // Through the whole swap the board never fades: the pause card comes over it.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_TRUE(GamePanel()->ActiveInHierarchy()) << "frame " << i;
        ASSERT_FLOAT_EQ(GameAlpha(), 1.0f) << "frame " << i;
    }
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Shown("Canvas/Pause"));
    EXPECT_EQ(CountOf("PopupOpen"), 1);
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
    EXPECT_EQ(Board().FindBar("C")->pos, engine::Vec2(3, 0));

    Tap(PAUSE + "ContinueButton");
    EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(GameAlpha(), 1.0f) << "the board does not fade in again, frame " << i;
    }
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Shown("Canvas/Pause"));
    EXPECT_EQ(Board().LoadCount(), loads) << "not reloaded";
    EXPECT_EQ(TextOf(PLAY + "Content/MoveText"), "2/3");
    ASSERT_EQ(Board().movingSteps().size(), 2u);
    EXPECT_EQ(Board().FindBar("B")->pos, engine::Vec2(6, 0));
    EXPECT_EQ(Board().FindBar("C")->pos, engine::Vec2(3, 0));
    EXPECT_TRUE(BoardTakesTaps());
    EXPECT_TRUE(PanelAnimates()) << "animates again";

    // And the attempt goes on to the win.
    Slide("0", 5, 0);
    EXPECT_EQ(TextOf(PLAY + "Content/MoveText"), "3/3");
    EXPECT_TRUE(WaitForState(State::EndGame)) << "the package's last level";
}

TEST_F(PauseScreenTest, TheBackKeyPausesAndResumes) {
    Play(3);
    Slide("B", 0, -4);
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
    Pause();
    EXPECT_TRUE(WaitForState(State::LevelClear));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(GamePanel()->ActiveSelf()) << "the board goes with the pause screen";
    EXPECT_FALSE(Shown("Canvas/Pause"));
    EXPECT_EQ(UITemplate::Scores::Instance().CurrentLevelGroup().GetNumStarInWorld(2, 0), 3);
}

}  // namespace
}  // namespace scenetest
