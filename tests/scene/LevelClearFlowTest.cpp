// The road from a won level through the level-clear screen in the built game: what is
// recorded and shown, and where next and replay lead.
#include <algorithm>
#include <string>
#include <utility>

#include "GameSceneFixture.h"
#include "engine/Prefs.h"

namespace scenetest {
namespace {

const std::string CARD = "Canvas/LevelClear/Content/Card/";
const std::string PLAY = "Canvas/GamePlay/Content/";

class LevelClearFlowTest : public GameSceneTest {
protected:
    // Level 1 of the first package in its two design moves.
    void WinLevelOne() {
        Play(1);
        Slide("B", 0, -2);
        Slide("0", 4, 0);
        ASSERT_TRUE(WaitForState(State::LevelClear));
        ASSERT_TRUE(Settle());
    }
};

TEST_F(LevelClearFlowTest, AWinIsRecordedAndShownWithItsStarsAndSounds) {
    WinLevelOne();
    EXPECT_EQ(engine::Prefs::GetInt("Completed_EASY", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Easynum_star_level_1", -1), 3);
    EXPECT_EQ(engine::Prefs::GetInt("Easybest_move_level_1", -1), 2);
    EXPECT_EQ(TextOf(CARD + "MovesRow/MovesValue"), "2");
    EXPECT_EQ(TextOf(CARD + "BestMovesRow/BestMovesValue"), "2");
    EXPECT_EQ(TextOf(CARD + "LevelText"), "Level 1");
    EXPECT_FALSE(Shown(CARD + "OptimumText")) << "won in the fewest moves: nothing better to tell";
    Seconds(1.6);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Shown(CARD + "Stars/Star" + std::to_string(i) + "/Full")) << i;
    EXPECT_EQ(CountOf("EndLevel"), 1);
    EXPECT_EQ(CountOf("Star1"), 1);
    EXPECT_EQ(CountOf("Star2"), 1);
    EXPECT_EQ(CountOf("Star3"), 1);
}

TEST_F(LevelClearFlowTest, NextAdvancesToTheFollowingLevelAndLoadsIt) {
    WinLevelOne();
    const int loads = Board().LoadCount();
    Tap(CARD + "NextButton");
    Tap(CARD + "NextButton");  // a second tap while the screens swap changes nothing
    ASSERT_TRUE(WaitForState(State::GamePlay));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(UITemplate::Scores::Instance().CurrentLevelIndex, 2);
    EXPECT_EQ(Board().LoadCount(), loads + 1);
    EXPECT_EQ(TextOf(PLAY + "MoveText"), "0/1");
    EXPECT_EQ(TextOf("Canvas/GamePlay/Title"), "Level 2");
    EXPECT_FALSE(Shown(PLAY + "BestRow"));
}

TEST_F(LevelClearFlowTest, ReplayStartsTheSameLevelAgain) {
    WinLevelOne();
    Tap(CARD + "ReplayButton");
    ASSERT_TRUE(WaitForState(State::GamePlay));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(UITemplate::Scores::Instance().CurrentLevelIndex, 1);
    EXPECT_EQ(TextOf(PLAY + "MoveText"), "0/2");
    EXPECT_TRUE(Board().movingSteps().empty());
    EXPECT_FALSE(Board().WinPending());
    EXPECT_EQ(Board().FindBar("0")->pos, engine::Vec2(0, 3)) << "the red bar is back at its start";
    // Now with a best and three stars in the header.
    EXPECT_TRUE(Shown(PLAY + "BestRow"));
    EXPECT_EQ(TextOf(PLAY + "BestRow/BestMoveText"), "2");
    EXPECT_TRUE(Shown(PLAY + "PackageRow/Stars/Star2"));

    // A worse replay keeps the best and the stars.
    Slide("B", 0, -1);
    Slide("B", 0, -1);
    Slide("B", 0, 1);
    Slide("B", 0, -1);
    Slide("0", 4, 0);
    ASSERT_TRUE(WaitForState(State::LevelClear));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TextOf(CARD + "MovesRow/MovesValue"), "5");
    EXPECT_EQ(TextOf(CARD + "BestMovesRow/BestMovesValue"), "2");
    EXPECT_TRUE(Shown(CARD + "OptimumText"));
    EXPECT_EQ(TextOf(CARD + "OptimumText"), "Best possible: 2") << "the level's design count, not the best";
    EXPECT_EQ(engine::Prefs::GetInt("Easynum_star_level_1", -1), 3);
    Seconds(1.6);
    EXPECT_TRUE(Shown(CARD + "Stars/Star1/Full"));
    EXPECT_FALSE(Shown(CARD + "Stars/Star2/Full")) << "5 moves of 2 earn one star";
}

TEST_F(LevelClearFlowTest, NumbersEndOnOneEdgeClearOfTheirCaptions) {
    WinLevelOne();
    EXPECT_EQ(TextOf(CARD + "LevelText"), "Level 1") << "the card names the level";
    // The ink of a text in canvas units, from its first to its last glyph.
    auto ink = [&](const std::string& path, const std::string& text) {
        auto* t = Node(CARD + path)->GetComponent<engine::Text>();
        if (!text.empty()) t->SetText(text);
        const engine::Affine& m = t->Object().Rect().localToWorld();
        float left = 1e9f, right = -1e9f;
        for (const engine::Vertex& v : t->Mesh().vertices) {
            left = std::min(left, m.Apply(v.position).x);
            right = std::max(right, m.Apply(v.position).x);
        }
        return std::pair{left, right};
    };
    // Numbers of different widths still end on one edge.
    const struct {
        const char* moves;
        const char* best;
    } cases[] = {{"2", "2"}, {"128", "7"}, {"9", "1000"}};
    for (const auto& c : cases) {
        const auto moves = ink("MovesRow/MovesValue", c.moves);
        const auto best = ink("BestMovesRow/BestMovesValue", c.best);
        EXPECT_NEAR(moves.second, best.second, 3) << c.moves << " over " << c.best;
        EXPECT_LT(ink("MovesRow/MovesCaption", "").second, moves.first) << c.moves;
        EXPECT_LT(ink("BestMovesRow/BestMovesCaption", "").second, best.first) << c.best;
    }
    // And the captions start on one edge too.
    EXPECT_NEAR(ink("MovesRow/MovesCaption", "").first, ink("BestMovesRow/BestMovesCaption", "").first, 3);
}

}  // namespace
}  // namespace scenetest
