// The first-run card over the first level: shown until it is closed once, not again after,
// reachable from Settings, taken away by a change of screen without counting as seen.
#include "GameSceneFixture.h"
#include "engine/ui/Image.h"
#include "localisation/MultiLanguageTextPic.h"

namespace scenetest {
namespace {

class HowToPlayCardTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::Prefs::DeleteKey("HowToPlayShown");
    }
    bool CardShown() const { return Shown("Canvas/HowToPlay"); }
};

TEST_F(HowToPlayCardTest, OpensOverTheFirstLevelUntilClosedOnce) {
    Play(2);
    EXPECT_FALSE(CardShown()) << "only the first level of the first package";
    Play(1, 1);
    EXPECT_FALSE(CardShown());

    Play(1);
    ASSERT_TRUE(CardShown());
    // It covers the board: a drag on the red bar does not move it.
    Slide("0", 4, 0);
    EXPECT_EQ(Board().moveCount(), 0);

    Tap("Canvas/HowToPlay/Content/HowToPlayClose");
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(engine::Prefs::GetInt("HowToPlayShown"), 1);
    Play(1);
    EXPECT_FALSE(CardShown());
}

TEST_F(HowToPlayCardTest, AStoredTextOneCountsAsSeen) {
    engine::Prefs::SetString("HowToPlayShown", "1");
    Play(1);
    EXPECT_FALSE(CardShown());
}

TEST_F(HowToPlayCardTest, LeavingTheScreenHidesItWithoutCountingAsSeen) {
    Play(1);
    ASSERT_TRUE(CardShown());
    GoTo(State::Pause);
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(engine::Prefs::HasKey("HowToPlayShown"));
    GoTo(State::GamePlay);
    EXPECT_TRUE(CardShown()) << "still not seen: back over the same level";
}

// The back key closes the card, as its button does, and goes no further: over the level
// it does not pause, over Settings it stays there.
TEST_F(HowToPlayCardTest, TheBackKeyClosesItAndGoesNoFurther) {
    const auto back = [this] {
        engine::Input::PushKey(engine::Key::Escape, true);
        Frames(1);
        engine::Input::PushKey(engine::Key::Escape, false);
        Frames(1);
        Settle();
    };
    Play(1);
    ASSERT_TRUE(CardShown());
    back();
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
    EXPECT_EQ(engine::Prefs::GetInt("HowToPlayShown"), 1) << "closed by the player: seen";
    back();
    EXPECT_EQ(GameManager::GetGameState(), State::Pause) << "with the card gone, back pauses";

    GoTo(State::Settings);
    Tap("Canvas/Settings/Content/HowToPlayButton");
    ASSERT_TRUE(CardShown());
    back();
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(GameManager::GetGameState(), State::Settings);
}

TEST_F(HowToPlayCardTest, SettingsOpensItAgainWithItsIcons) {
    engine::Prefs::SetInt("HowToPlayShown", 1);
    GoTo(State::Settings);
    Tap("Canvas/Settings/Content/HowToPlayButton");
    ASSERT_TRUE(CardShown());
    auto* goal = Node("Canvas/HowToPlay/Content/Goal")->GetComponent<MultiLanguage::MultiLanguageTextPic>();
    ASSERT_NE(goal, nullptr);
    Frames(1);
    goal->Mesh();  // as drawing would; the icons are made from it in the next frame
    Frames(1);
    ASSERT_EQ(goal->IconImages().size(), 2u) << goal->OutputText();
    Tap("Canvas/HowToPlay/Content/HowToPlayClose");
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(GameManager::GetGameState(), State::Settings);
}

}  // namespace
}  // namespace scenetest
