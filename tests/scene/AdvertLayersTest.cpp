// The house banner among the screens: drawn over every full screen, under the dimmed
// backdrop of every card shown over a screen, and under the rewarded video.
#include "GameSceneFixture.h"

namespace scenetest {
namespace {

class AdvertLayersTest : public GameSceneTest {
protected:
    AdvertLayersTest() { adverts = Adverts::House; }

    // The banner shows once the house service has loaded it (its worker calls back).
    bool BannerShown() {
        return FramesUntil([this] { return Shown("Canvas/AdBanner"); });
    }
    int Index(const std::string& path) const {
        const SceneObject* o = Node(path);
        return o ? o->SiblingIndex() : -1;
    }
};

TEST_F(AdvertLayersTest, TheBannerIsDrawnOverTheScreensAndUnderTheCardsOverThem) {
    const int banner = Index("Canvas/AdBanner");
    ASSERT_GE(banner, 0);
    for (State s : {State::Home, State::Settings, State::Packages, State::Levels, State::Wheel,
                    State::Statistics, State::Rank, State::LevelClear, State::GamePlay, State::EndGame,
                    State::LeaderBoard, State::LeaderBoards}) {
        SCOPED_TRACE(UITemplate::GameStateName(s));
        EXPECT_LT(Index(std::string("Canvas/") + UITemplate::GameStateName(s)), banner);
    }
    for (State s : {State::Pause, State::Rate, State::Languages, State::GamePlatformMessage}) {
        SCOPED_TRACE(UITemplate::GameStateName(s));
        EXPECT_GT(Index(std::string("Canvas/") + UITemplate::GameStateName(s)), banner);
    }
    EXPECT_GT(Index("Canvas/HowToPlay"), banner);
    EXPECT_GT(Index("Canvas/Consent"), banner);
    EXPECT_GT(Index("Canvas/AdVideo"), banner);
    EXPECT_GT(Index("Canvas/Pause"), Index("Canvas/GamePlay")) << "the pause card over the board";
    EXPECT_GT(Index("Canvas/Rate"), Index("Canvas/Settings"));
}

TEST_F(AdvertLayersTest, APauseCardsBackdropTakesTheTapsMeantForTheBanner) {
    ASSERT_TRUE(BannerShown());
    Play(1);
    GoTo(State::Pause);
    const engine::Vec2 banner = Node("Canvas/AdBanner")->Rect().WorldCenter();
    TapAt(banner);
    Frames(2);
    EXPECT_EQ(GameManager::GetGameState(), State::Pause) << "the banner lies under the backdrop";

    // Over a full screen the banner takes its taps and opens what it promotes.
    GoTo(State::Levels);
    TapAt(banner);
    EXPECT_NE(GameManager::GetGameState(), State::Levels);
}

}  // namespace
}  // namespace scenetest
