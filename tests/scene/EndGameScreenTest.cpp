// The end of a package in the built game: the end-game screen's mascot and way back,
// the record saved, and the restart.
#include "GameSceneFixture.h"
#include "engine/Prefs.h"

namespace scenetest {
namespace {

const std::string CARD = "Canvas/EndGame/Content/";

class EndGameScreenTest : public GameSceneTest {};

TEST_F(EndGameScreenTest, ThePackagesLastLevelEndsTheGameAndSavesTheRecord) {
    // Any earlier save is deleted, so finding the key later proves that this run wrote it.
    engine::Prefs::DeleteKey("GameSave");
    Play(3);
    // B and C move down out of the way before the red bar slides to the gate; the order matters.
    Slide("B", 0, -4);
    Slide("C", 0, -2);
    Slide("0", 5, 0);
    ASSERT_TRUE(WaitForState(State::EndGame));
    ASSERT_TRUE(Settle());
    // The default of -1 tells a missing key from a stored zero.
    EXPECT_EQ(engine::Prefs::GetInt("Completed_EASY", -1), 3);
    EXPECT_TRUE(engine::Prefs::HasKey("GameSave")) << "the record is saved as the screen opens";
    EXPECT_EQ(TextOf(CARD + "Heading"), "Well Done");
    // Not the hardest package: back to the packages, and the discouraged ghost.
    EXPECT_TRUE(Shown(CARD + "PackagesButton"));
    EXPECT_FALSE(Shown(CARD + "HomeButton"));
    EXPECT_TRUE(Shown(CARD + "ScoreCircles/DiscouragedGhost"));
    EXPECT_FALSE(Shown(CARD + "ScoreCircles/CrazyGhost"));

    Tap(CARD + "PackagesButton");
    EXPECT_EQ(GameManager::GetGameState(), State::Packages);
}

TEST_F(EndGameScreenTest, TheHardestPackageEndsWithTheHappyGhostAndTheWayHome) {
    // The second argument selects another package than the default one used above; level 2 is its
    // last, so winning it leads to the end-game screen.
    Play(2, 1);
    Slide("B", 0, -2);
    Slide("0", 4, 0);
    ASSERT_TRUE(WaitForState(State::EndGame));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Shown(CARD + "HomeButton"));
    EXPECT_FALSE(Shown(CARD + "PackagesButton"));
    EXPECT_TRUE(Shown(CARD + "ScoreCircles/CrazyGhost"));
    EXPECT_FALSE(Shown(CARD + "ScoreCircles/DiscouragedGhost"));
    Tap(CARD + "HomeButton");
    EXPECT_EQ(GameManager::GetGameState(), State::Home);
}

TEST_F(EndGameScreenTest, RestartPlaysTheLastLevelAgain) {
    Play(2, 1);
    Slide("B", 0, -2);
    Slide("0", 4, 0);
    ASSERT_TRUE(WaitForState(State::EndGame));
    ASSERT_TRUE(Settle());
    // Taken before the restart, so that exactly one more load shows the board was loaded again and
    // not just shown again.
    const int loads = Board().LoadCount();
    Tap(CARD + "RestartButton");
    ASSERT_TRUE(WaitForState(State::GamePlay));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Board().LoadCount(), loads + 1);
    EXPECT_EQ(UITemplate::Scores::Instance().CurrentLevelIndex, 2);
    // No moves made out of a design count of 2, the same number of slides that won the level
    // above.
    EXPECT_EQ(TextOf("Canvas/GamePlay/Content/MoveText"), "0/2");
    // The red bar had left to the right, so finding it in column 0 shows that the layout was
    // reset.
    EXPECT_EQ(Board().FindBar("0")->pos, engine::Vec2(0, 3));
}

}  // namespace
}  // namespace scenetest
