// The gameplay screen in the built game: its header, its buttons, and the hint's price.
#include <algorithm>

#include "GameSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "flow/GameMessages.h"
#include "localisation/MultiLanguageText.h"
#include "progress/LevelGroup.h"
#include "puzzle/GamePlayManager.h"
#include "services/AdManager.h"
#include "services/Utilities.h"

namespace scenetest {
namespace {

// Plays levels in the built scene and reads the gameplay screen as a player sees it: header texts,
// stars, coins, move count and the message panel. Each test opens a level with Play, moves bars by
// pointer drags, and then taps a button or raises an advertising event. The results are read back
// from the nodes, the board and the saved record. Coins, levels and stars live in the shared
// Scores instance, so a test sets the amount it needs before it measures a price.
const std::string SCREEN = "Canvas/GamePlay/Content/";

class GamePlayScreenTest : public GameSceneTest {
protected:
    UITemplate::GameScores& Record() const { return UITemplate::Scores::Instance(); }
    // Follows the current package index, so it is the Easy package only after Play with package 0;
    // after Play(1, 1) the same call returns the hard one.
    UITemplate::LevelGroup& Easy() const { return Record().CurrentLevelGroup(); }
    GamePlayManager& Manager() const {
        return *Node("Canvas/GamePlay/Content")->GetComponent<GamePlayManager>();
    }
    // The message panel over the board, and what it shows.
    std::string Message() const {
        // A hidden panel gives a marker text, so a message still stored in the node is not
        // mistaken for one on screen. The id is compared rather than the caption, which keeps the
        // tests independent of the language file.
        if (!Shown(SCREEN + "Messages")) return "(none)";
        return Node(SCREEN + "Messages/Text")
            ->GetComponent<MultiLanguage::MultiLanguageText>()
            ->TranslateId();
    }
    // Counts the visible ones among Star0 to Star2; which of them are lit is not checked.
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
    // Compared with the record instead of a fixed number, so the starting amount can change
    // without touching this test.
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
    // Read before the tap, so the check is for exactly one more load, however many came before.
    const int loads = Board().LoadCount();
    Tap(SCREEN + "Buttons/RestartButton");
    EXPECT_EQ(Board().LoadCount(), loads + 1);
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "0/3");
    // The list of moves must be emptied with the board; a leftover step would give the hint
    // something to take back in a fresh attempt.
    EXPECT_TRUE(Board().movingSteps().empty());
    EXPECT_EQ(Board().FindBar("B")->pos, engine::Vec2(6, 4)) << "back where the level starts";
}

TEST_F(GamePlayScreenTest, AHintSpendsItsPriceToTakeBackTheLastMove) {
    Play(3);
    Record().SetCoin(40);
    Seconds(1.1);  // the coin label counts to its new value
    EXPECT_EQ(TextOf("Canvas/GamePlay/Coins/Count"), "40");
    EXPECT_EQ(TextOf(SCREEN + "Buttons/HintButton/HintPrice/PriceText"), "15");

    // Nothing to take back: nothing is sold; the bulb shakes where it is drawn (laid out,
    // not only its own position) and comes back to rest; no chime.
    const SceneObject* bulb = Node(SCREEN + "Buttons/HintButton/Icon");
    ASSERT_NE(bulb, nullptr);
    const engine::Vec2 rest = bulb->Rect().WorldCenter();
    Tap(SCREEN + "Buttons/HintButton");
    EXPECT_EQ(Record().Coin(), 40);
    EXPECT_TRUE(Manager().Shaking());
    float left = 0, right = 0;
    for (int frame = 0; frame < (GamePlayManager::SHAKE_SECONDS + 0.1) * 60; ++frame) {
        const engine::Vec2 at = bulb->Rect().WorldCenter();
        EXPECT_FLOAT_EQ(at.y, rest.y) << "a shake sideways only";
        left = std::min(left, at.x - rest.x);
        right = std::max(right, at.x - rest.x);
        Frames(1);
    }
    EXPECT_LT(left, -2.0f);
    EXPECT_GT(right, 2.0f);
    EXPECT_FALSE(Manager().Shaking());
    EXPECT_EQ(bulb->Rect().WorldCenter(), rest);
    EXPECT_EQ(CountOf("Hint"), 0);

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

    // 14 coins, price 15: not sold; the bulb shakes and the message panel says why.
    Record().SetCoin(14);
    Seconds(3);  // the first message has gone
    ASSERT_EQ(Message(), "(none)");
    Tap(SCREEN + "Buttons/HintButton");
    EXPECT_EQ(Record().Coin(), 14);
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "1/3");
    EXPECT_TRUE(Manager().Shaking());
    EXPECT_EQ(Message(), "Message 4");
    Seconds(UITemplate::GameMessages::MESSAGE_SECONDS + 0.1);
    EXPECT_EQ(Message(), "(none)");

    // Exactly the price buys the hint and leaves nothing.
    Record().SetCoin(15);
    Tap(SCREEN + "Buttons/HintButton");
    EXPECT_EQ(Record().Coin(), 0);
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "0/3");
    EXPECT_EQ(CountOf("Hint"), 2) << "one chime per hint sold";
}

TEST_F(GamePlayScreenTest, TheFirstMessageShowsBigWhenTheScreenOpensAndGoes) {
    Play(1);
    EXPECT_EQ(Message(), "Message 2");
    // It covers the header's figures, not the board nor the title bar's buttons.
    const auto panel = Node(SCREEN + "Messages")->Rect().WorldCorners();
    const auto board = Node(SCREEN + "BoardHolder")->Rect().WorldCorners();
    const auto pause = Node("Canvas/GamePlay/PauseButton")->Rect().WorldCorners();
    EXPECT_GT(panel[0].y, board[2].y) << "above the board";
    EXPECT_LT(panel[2].y, pause[0].y) << "below the title bar";
    for (const char* covered : {"PackageRow", "MoveText", "BestRow"}) {
        const auto c = Node(SCREEN + covered)->Rect().WorldCorners();
        EXPECT_GE(panel[2].y, c[2].y) << covered << " peeks out above it";
        EXPECT_LE(panel[0].y, c[0].y) << covered << " below it";
    }
    // Paused while it shows, the board behind the card shows none, then or later.
    GoTo(State::Pause);
    EXPECT_EQ(Message(), "(none)");
    Seconds(UITemplate::GameMessages::MESSAGE_SECONDS + 0.1);
    EXPECT_EQ(Message(), "(none)");
    GoTo(State::GamePlay);
    Seconds(UITemplate::GameMessages::MESSAGE_SECONDS + 0.1);
    EXPECT_EQ(Message(), "(none)");
    // A flashed message is not the one shown when the screen opens again.
    UITemplate::GameMessages::Instance->Flash(4);
    GoTo(State::Levels);
    Play(1);
    EXPECT_EQ(Message(), "Message 2");
    UITemplate::GameMessages::Instance->Show(0);
    GoTo(State::Levels);
    Play(1);
    EXPECT_EQ(Message(), "Message 0");
}

TEST_F(GamePlayScreenTest, WithoutAVideoTheVideoHintIsFreeAtOnce) {
    // This scene has no advertising service: no video is ever ready.
    Play(3);
    Record().SetCoin(40);
    Slide("B", 0, -4);
    ASSERT_EQ(TextOf(SCREEN + "MoveText"), "1/3");
    Tap(SCREEN + "Buttons/VideoHintButton");
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "0/3");
    // The move is taken back in the same tap, and the 40 coins show that the price was not
    // charged.
    EXPECT_EQ(Record().Coin(), 40);
    EXPECT_EQ(CountOf("Hint"), 1);
}

TEST_F(GamePlayScreenTest, OnlyARewardedViewGrantsTheVideoHint) {
    Play(3);
    Slide("B", 0, -4);
    Slide("C", 0, -2);
    using UITemplate::AdLocation;
    // Neither event may pay out: the first has the right location but no reward, the second a
    // reward for another location. Both slides therefore still count.
    UITemplate::AdManager::NonSkippableAdCompleted.Raise(AdLocation::Default, false);  // closed early
    UITemplate::AdManager::NonSkippableAdCompleted.Raise(AdLocation::GamePlay, true);
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "2/3");
    UITemplate::AdManager::NonSkippableAdCompleted.Raise(AdLocation::Default, true);
    // A rewarded view raises a second event when it closes. If that one counted too, B's move
    // would go as well and the text would read 0/3.
    UITemplate::AdManager::NonSkippableAdCompleted.Raise(AdLocation::Default, false);  // its close
    EXPECT_EQ(TextOf(SCREEN + "MoveText"), "1/3");
}

TEST_F(GamePlayScreenTest, ThePauseButtonPausesAndTheBackKeyToo) {
    Play(1);
    Tap("Canvas/GamePlay/PauseButton");
    EXPECT_EQ(GameManager::GetGameState(), State::Pause);
    // The swap to the pause screen has to finish first, because the state cannot be changed while
    // it is held.
    ASSERT_TRUE(Settle());
    GoTo(State::GamePlay);
    // Press and release are a frame apart, so the frame between them sees the key go down.
    engine::Input::PushKey(engine::Key::Escape, true);
    Frames(1);
    engine::Input::PushKey(engine::Key::Escape, false);
    Frames(1);
    EXPECT_EQ(GameManager::GetGameState(), State::Pause);
}

}  // namespace
}  // namespace scenetest
