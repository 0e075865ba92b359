// Statistics and rank in the built game: the cards show what was stored for each
// package, a win records the time really played, the star level follows the stars won,
// and back from Rank returns to the statistics.
#include "GameSceneFixture.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "localisation/MultiLanguageText.h"
#include "progress/GamePresets.h"

namespace scenetest {
namespace {

const std::string CARDS = "Canvas/Statistics/Content/Cards/";
const std::string RANK = "Canvas/Rank/Content/Rank/";

class StandingScreensTest : public GameSceneTest {
protected:
    float RankFill() const {
        const SceneObject* o = Node(RANK + "Fill");
        const auto* fill = o ? o->GetComponent<engine::Image>() : nullptr;
        return fill ? fill->fillAmount : -1.0f;
    }
};

TEST_F(StandingScreensTest, ACardPerPackageWithItsLevelsTimeAndColour) {
    engine::Prefs::SetInt("Completed_EASY", 2);
    engine::Prefs::SetFloat("AverageTime_EASY", 65.0f);
    engine::Prefs::SetFloat("AverageTime_HARD", 3725.0f);
    GoTo(State::Statistics);

    EXPECT_EQ(TextOf(CARDS + "StatisticsCard1/LevelsText1"), "2/3");
    EXPECT_EQ(TextOf(CARDS + "StatisticsCard1/TimeText1"), "1:5");
    EXPECT_EQ(TextOf(CARDS + "StatisticsCard2/LevelsText2"), "0/2");
    EXPECT_EQ(TextOf(CARDS + "StatisticsCard2/TimeText2"), "2:5");  // whole hours dropped
    EXPECT_FALSE(Node(CARDS + "StatisticsCard3"));
    const auto* name = Node(CARDS + "StatisticsCard2/Name")->GetComponent<MultiLanguage::MultiLanguageText>();
    EXPECT_EQ(name->TranslateId(), "Hard");
    const auto* face = Node(CARDS + "StatisticsCard1")->GetComponent<engine::Image>();
    EXPECT_EQ(face->color, UITemplate::GamePresets::Instance->Difficulties[0]->MainColor);

    // Rank opens over the statistics; back returns to them, and on to Home.
    Tap("Canvas/Statistics/Content/RankButton");
    ASSERT_TRUE(WaitForState(State::Rank));
    ASSERT_TRUE(Settle());
    GameManager::ToLastState();
    EXPECT_EQ(GameManager::GetGameState(), State::Statistics);
    ASSERT_TRUE(Settle());
    GameManager::ToLastState();
    EXPECT_EQ(GameManager::GetGameState(), State::Home);
    ASSERT_TRUE(Settle());
    Frames(1);
    EXPECT_FALSE(Node(CARDS + "StatisticsCard1")) << "the cards go with the screen";
}

// Game time on the board counts; time under the pause card does not.
TEST_F(StandingScreensTest, AWinRecordsTheTimePlayedWithoutThePause) {
    Play(1);
    Seconds(2);
    GoTo(State::Pause);
    Seconds(6);
    GoTo(State::GamePlay);
    Slide("B", 0, -2);
    Slide("0", 4, 0);
    ASSERT_TRUE(WaitForState(State::LevelClear));
    const float recorded = engine::Prefs::GetFloat("AverageTime_EASY", -1);
    EXPECT_GT(recorded, 2.5f);
    EXPECT_LT(recorded, 4.5f) << "the six seconds of pause are not counted";
    EXPECT_FLOAT_EQ(recorded, Board().PlaySeconds());
}

TEST_F(StandingScreensTest, TheStarLevelFollowsTheStarsWon) {
    UITemplate::GameScores& scores = UITemplate::Scores::Instance();
    std::vector<std::pair<int, int>> levels;
    std::vector<std::pair<float, float>> progress;
    scores.OnStarChanged.Add(this, [&](int a, int b) { levels.emplace_back(a, b); });
    scores.OnCurrentStarChanged.Add(this, [&](float a, float b) { progress.emplace_back(a, b); });

    GoTo(State::Rank);
    EXPECT_EQ(TextOf(RANK + "RankText"), "1");
    EXPECT_EQ(RankFill(), 0.0f);

    Play(1);  // three stars: one whole star level
    Slide("B", 0, -2);
    Slide("0", 4, 0);
    ASSERT_TRUE(WaitForState(State::LevelClear));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(scores.StarLevel(), 2);
    EXPECT_EQ(levels, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_TRUE(progress.empty()) << "three stars bring the progress back where it was";

    Play(3);  // five moves for a design of three: one star
    Slide("B", 0, -2);
    Slide("B", 0, -2);
    Slide("C", 0, -1);
    Slide("C", 0, -1);
    Slide("0", 5, 0);
    ASSERT_TRUE(WaitForState(State::EndGame));  // the package's last level
    EXPECT_EQ(engine::Prefs::GetInt("Easynum_star_level_3", -1), 1);
    EXPECT_EQ(scores.StarLevel(), 2);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0].second, 1.0f / 3);
    ASSERT_TRUE(Settle());

    GoTo(State::Rank);
    EXPECT_EQ(TextOf(RANK + "RankText"), "2");
    EXPECT_FLOAT_EQ(RankFill(), 1.0f / 3);
    scores.OnStarChanged.Remove(this);
    scores.OnCurrentStarChanged.Remove(this);
}

}  // namespace
}  // namespace scenetest
