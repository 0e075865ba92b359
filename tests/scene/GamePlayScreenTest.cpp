// The gameplay screen in the built game: its header, its buttons, and the hint's price.
#include "GameSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "progress/LevelGroup.h"

namespace scenetest {
namespace {

const std::string SCREEN = "Canvas/GamePlay/Content/";

class GamePlayScreenTest : public GameSceneTest {
protected:
    UITemplate::GameScores& Record() const { return UITemplate::Scores::Instance(); }
    UITemplate::LevelGroup& Easy() const { return Record().CurrentLevelGroup(); }
    bool HintPressable() const {
        return Node(SCREEN + "Buttons/HintButton")->GetComponent<engine::Selectable>()->IsInteractable();
    }
    int StarsInHeader() const {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += Shown(SCREEN + "PackageRow/Stars/Star" + std::to_string(i)) ? 1 : 0;
        return n;
    }
};

TEST_F(GamePlayScreenTest, TheHeaderShowsThePackageTheLevelAndItsStarsSoFar) {
    Play(1);
    EXPECT_EQ(TextOf("Canvas/GamePlay/Title"), "Level 1");
    EXPECT_EQ(TextOf(SCREEN + "PackageRow/PackageBadge/PackageName"), "Easy");
    EXPECT_EQ(Node(SCREEN + "PackageRow/PackageBadge/Back")->GetComponent<engine::Image>()->color,
              Easy().MainColor);
    EXPECT_EQ(Node(SCREEN + "PackageRow/Stars/Back")->GetComponent<engine::Image>()->color,
              Easy().SecondColor);
    EXPECT_EQ(StarsInHeader(), 0) << "never cleared";
    EXPECT_EQ(TextOf("Canvas/GamePlay/Coins/Count"), std::to_string(Record().Coin()));
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "0/2");
    EXPECT_FALSE(Shown(SCREEN + "BestRow")) << "no best yet";

    // Cleared before with two stars in three moves: the header and the best say so.
    Easy().SetLevelCompleted(2, 0, 2, 3);
    Play(2);
    EXPECT_EQ(TextOf("Canvas/GamePlay/Title"), "Level 2");
    EXPECT_EQ(StarsInHeader(), 2);
    EXPECT_TRUE(Shown(SCREEN + "BestRow"));
    EXPECT_EQ(TextOf(SCREEN + "BestRow/BestMoveText"), "3");

    // The hardest package in its own colours.
    Play(1, 1);
    EXPECT_EQ(TextOf(SCREEN + "PackageRow/PackageBadge/PackageName"), "Hard");
    EXPECT_EQ(Node(SCREEN + "PackageRow/PackageBadge/Back")->GetComponent<engine::Image>()->color,
              Record().CurrentLevelGroup().MainColor);
}

TEST_F(GamePlayScreenTest, RestartStartsTheAttemptAgain) {
    Play(3);
    Slide("B", 0, -4);
    ASSERT_EQ(TextOf(SCREEN + "MoveText"), "1/3");
    const int loads = Board().LoadCount();
    Tap(SCREEN + "Buttons/RestartButton");
    EXPECT_EQ(Board().LoadCount(), loads + 1);
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "0/3");
    EXPECT_TRUE(Board().movingSteps().empty());
    EXPECT_EQ(Board().FindBar("B")->pos, engine::Vec2(6, 4)) << "back where the level starts";
}

TEST_F(GamePlayScreenTest, AHintSpendsItsPriceToTakeBackTheLastMove) {
    Play(3);
    Record().SetCoin(40);
    Seconds(1.1);  // the coin label counts to its new value
    EXPECT_EQ(TextOf("Canvas/GamePlay/Coins/Count"), "40");
    EXPECT_EQ(TextOf(SCREEN + "Buttons/HintButton/HintPrice/PriceText"), "15");

    // Nothing to take back: nothing is sold.
    Tap(SCREEN + "Buttons/HintButton");
    EXPECT_EQ(Record().Coin(), 40);

    Slide("B", 0, -4);
    Slide("C", 0, -2);
    ASSERT_EQ(TextOf(SCREEN + "MoveText"), "2/3");
    Tap(SCREEN + "Buttons/HintButton");
    EXPECT_EQ(Record().Coin(), 25);
    Seconds(1.1);
    EXPECT_EQ(TextOf("Canvas/GamePlay/Coins/Count"), "25");
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "1/3");
    EXPECT_EQ(Board().FindBar("C")->pos, engine::Vec2(3, 2)) << "the last move is taken back";
    EXPECT_EQ(Board().FindBar("B")->pos, engine::Vec2(6, 0)) << "the one before stays";

    // 10 coins, price 15: the button cannot be pressed and a tap changes nothing.
    Record().SetCoin(10);
    EXPECT_FALSE(HintPressable());
    Tap(SCREEN + "Buttons/HintButton");
    EXPECT_EQ(Record().Coin(), 10);
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "1/3");

    // Exactly the price buys the hint and leaves nothing.
    Record().SetCoin(15);
    EXPECT_TRUE(HintPressable());
    Tap(SCREEN + "Buttons/HintButton");
    EXPECT_EQ(Record().Coin(), 0);
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "0/3");
    EXPECT_FALSE(HintPressable());
    EXPECT_EQ(CountOf("Hint"), 2) << "one chime per hint sold";
}

TEST_F(GamePlayScreenTest, TheVideoHintWaitsForTheAdverts) {
    Play(1);
    EXPECT_FALSE(Shown(SCREEN + "Buttons/VideoHintButton"));
    EXPECT_TRUE(Shown(SCREEN + "Buttons/RestartButton"));
    EXPECT_TRUE(Shown(SCREEN + "Buttons/HintButton"));
}

TEST_F(GamePlayScreenTest, ThePauseButtonPausesAndTheBackKeyToo) {
    Play(1);
    Tap(SCREEN + "PauseButton");
    EXPECT_EQ(GameManager::GetGameState(), State::Pause);
    ASSERT_TRUE(Settle());
    GoTo(State::GamePlay);
    engine::Input::PushKey(engine::Key::Escape, true);
    Frames(1);
    engine::Input::PushKey(engine::Key::Escape, false);
    Frames(1);
    EXPECT_EQ(GameManager::GetGameState(), State::Pause);
}

}  // namespace
}  // namespace scenetest
