// The daily wheel in the built game on a clock the test holds: it opens by itself when a
// spin is due, a spin holds the screen and pays the sector it stops on, and the spin is
// used up until a day has passed, across restarts of the game.
#include <cmath>

#include "GameSceneFixture.h"
#include "engine/RunState.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "progress/screens/DailyWheel.h"
#include "progress/screens/WheelController.h"

namespace scenetest {
namespace {

using UITemplate::DailyWheel;
using UITemplate::Scores;
using UITemplate::SoundType;

const std::string WHEEL = "Canvas/Wheel/";

class DailyWheelFlowTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The clock reads the member at each call, so a test moves time by assigning to now;
        // running frames does not advance it.
        DateTime::SetClockForTests([this] { return now; });
        UITemplate::SoundManager::PlaySoundAction.Add(this, [this](SoundType type, float volume, bool loop) {
            played.push_back({type, volume, loop});
        });
        // Never spun: the fixture's record is made afresh.
        Scores::Instance().LastSpin = DateTime::MinValue();
    }
    void TearDown() override {
        // The handler was added under this as its key and captures this, so it must be removed
        // before the fixture is destroyed.
        UITemplate::SoundManager::PlaySoundAction.Remove(this);
        GameSceneTest::TearDown();
    }
    // A new run of the game over the same preferences, starting on Home.
    void Restart() {
        // The old scene goes first, so that none of its objects is alive while the shared state is
        // reset.
        scene.reset();
        engine::RunState::Reset();
        UITemplate::UiManager::ResetForTests();
        engine::RunState::Reset();
        UITemplate::WheelController::ResetForTests();
        scene = std::make_unique<engine::Scene>();
        BuildGameScene(*scene);
        scene->CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        Frames(1);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(GameManager::GetGameState(), State::Home);
    }
    // When the node or component is missing, a detached wheel is returned, so a test fails on its
    // expectations instead of following a null pointer.
    DailyWheel& Wheel() const {
        static DailyWheel none;
        const SceneObject* content = Node(WHEEL + "Content");
        DailyWheel* wheel = content ? content->GetComponent<DailyWheel>() : nullptr;
        return wheel ? *wheel : none;
    }
    const engine::ParticleSystem* Burst() const {
        const SceneObject* o = Node(WHEEL + "Content/RewardParticles");
        return o ? o->GetComponent<engine::ParticleSystem>() : nullptr;
    }
    float WheelAngle() const {
        const SceneObject* o = Node(WHEEL + "Content/Wheel");
        return o ? o->Rect().rotation() : -1.0f;
    }

    struct Played {
        SoundType type;
        float volume;
        bool loop;
    };
    // A fixed time zone keeps the dates independent of the machine running the test.
    testsupport::EnvOverride zone{"TZ", "UTC"};
    std::int64_t now = testsupport::UtcTicks(2026, 12, 24, 9, 0, 0);
    std::vector<Played> played;
};

TEST_F(DailyWheelFlowTest, ASpinHoldsTheScreenAndPaysTheSectorUnderThePointer) {
    ASSERT_TRUE(WaitForState(State::Wheel, 11)) << "opens by itself when a spin is due";
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Shown(WHEEL + "Content/SpinButton"));
    EXPECT_FALSE(Shown(WHEEL + "Content/ComeBackText"));
    ASSERT_NE(Burst(), nullptr);
    EXPECT_FALSE(Burst()->emissionEnabled);

    Tap(WHEEL + "Content/SpinButton");
    EXPECT_TRUE(Wheel().Spinning());
    EXPECT_FALSE(Shown(WHEEL + "Content/SpinButton"));
    EXPECT_FALSE(Shown(WHEEL + "BackButton"));
    GameManager::ToLastState();  // the back key
    EXPECT_EQ(GameManager::GetGameState(), State::Wheel) << "the spin holds the screen";
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].type, SoundType::Wheel);
    EXPECT_TRUE(played[0].loop);

    // The sector is already known when the spin starts, so the expected reward is read here,
    // before the animation ends. The check for a negative value must precede the cast to an
    // unsigned index.
    const int k = Wheel().LastSector();
    ASSERT_GE(k, 0);
    const int amount = Wheel().rewardAmount[static_cast<std::size_t>(k)];
    // The limit of 540 frames stops a spin that never ends from hanging the test. Eight seconds
    // are 480 frames, and the tolerance of 0.05 seconds is three frames.
    int frames = 0;
    while (Wheel().Spinning() && frames < 9 * 60) Frames(1), ++frames;
    EXPECT_NEAR(frames / 60.0, 8.0, 0.05) << "the spin takes its eight seconds";
    // The burst holds one particle for each coin paid.
    EXPECT_EQ(Burst()->ParticleCount(), static_cast<std::size_t>(amount));
    EXPECT_EQ(Scores::Instance().Coin(), 50 + amount);
    // The test clock stood still during the spin, so the saved time equals now exactly.
    EXPECT_EQ(Scores::Instance().LastSpin.UtcTicks(), now);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].type, SoundType::Money);
    EXPECT_FLOAT_EQ(played[1].volume, 0.6f);
    EXPECT_FALSE(GameManager::GetBlockChangeGameState());

    // Under the pointer: sector k's centre at 45k - 22.5 degrees, seven turns on.
    const float angle = WheelAngle();
    EXPECT_FLOAT_EQ(angle, DailyWheel::TargetAngle(8, k));
    // For k = 2 the centre is at 67.5 degrees. For k = 0 it would be -22.5, and adding 360 before
    // the remainder makes it 337.5, comparable with the wheel's positive angle.
    EXPECT_NEAR(std::fmod(angle, 360.0f), std::fmod(45.0f * static_cast<float>(k) - 22.5f + 360.0f, 360.0f),
                1e-3f);

    Frames(2);
    EXPECT_TRUE(Shown(WHEEL + "BackButton"));
    EXPECT_TRUE(Shown(WHEEL + "Content/ComeBackText"));
    EXPECT_FALSE(Shown(WHEEL + "Content/SpinButton"));
    GameManager::ToLastState();
    EXPECT_NE(GameManager::GetGameState(), State::Wheel) << "the screen can be left again";
}

TEST_F(DailyWheelFlowTest, ARewardStopsAtTheMostARecordHolds) {
    // Three coins below the limit, so a larger reward has to be cut off at the limit.
    Scores::Instance().SetCoin(UITemplate::GameScores::MAX_COIN - 3);
    GoTo(State::Wheel);
    Tap(WHEEL + "Content/SpinButton");
    Seconds(8.5);
    ASSERT_FALSE(Wheel().Spinning());
    EXPECT_EQ(Scores::Instance().Coin(), UITemplate::GameScores::MAX_COIN);
}

TEST_F(DailyWheelFlowTest, OneSpinADayAcrossRestarts) {
    ASSERT_TRUE(WaitForState(State::Wheel, 11));
    ASSERT_TRUE(Settle());
    Tap(WHEEL + "Content/SpinButton");
    // Half a second longer than the spin takes, so the reward is paid by then.
    Seconds(8.5);
    ASSERT_FALSE(Wheel().Spinning());
    const int coins = Scores::Instance().Coin();
    // The later times are all counted from this moment, which is also the spin time in the record.
    const std::int64_t spun = now;

    now += 2 * 3600 * DateTime::TICKS_PER_SECOND;  // later that day
    Restart();
    EXPECT_EQ(Scores::Instance().Coin(), coins) << "the reward is kept";
    // Eleven seconds is as long as the other runs allow for a due wheel to open, so staying on
    // Home this long shows that none is due.
    Seconds(11);
    EXPECT_EQ(GameManager::GetGameState(), State::Home) << "no wheel by itself";
    GoTo(State::Wheel);
    EXPECT_FALSE(Shown(WHEEL + "Content/SpinButton"));
    EXPECT_TRUE(Shown(WHEEL + "Content/ComeBackText"));

    // The clock now reads 08:59:59 on the next date, yet no wheel opens: what counts is a full 24
    // hours since the spin, not the change of date.
    now = spun + DateTime::TICKS_PER_DAY - DateTime::TICKS_PER_SECOND;  // not yet a day
    Restart();
    Seconds(11);
    EXPECT_EQ(GameManager::GetGameState(), State::Home);

    // One second past the full day, which makes the next spin due.
    now = spun + DateTime::TICKS_PER_DAY + DateTime::TICKS_PER_SECOND;
    Restart();
    ASSERT_TRUE(WaitForState(State::Wheel, 11));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Shown(WHEEL + "Content/SpinButton"));
}

}  // namespace
}  // namespace scenetest
