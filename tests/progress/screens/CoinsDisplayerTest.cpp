#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "progress/Scores.h"
#include "progress/screens/CoinsDisplayer.h"
#include "shared/TestSupport.h"

namespace {

using UITemplate::Scores;

class CoinsDisplayerTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        scene = std::make_unique<engine::Scene>();
        label = scene->CreateObject("Coins");
        label->SetActive(false);
        text = label->AddComponent<engine::Text>();
        label->AddComponent<UITemplate::CoinsDisplayer>();
    }
    void TearDown() override {
        scene.reset();
        testsupport::ResetGame();
    }
    int Shown() const { return std::stoi(text->text()); }
    // The values shown frame by frame for `seconds` of real time (also while paused).
    std::vector<int> Run(double seconds) {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            scene->Tick(1.0 / 60);
            shown.push_back(Shown());
        }
        return shown;
    }

    std::unique_ptr<engine::Scene> scene;
    engine::SceneObject* label = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(CoinsDisplayerTest, EnablingShowsTheCoinsAtOnce) {
    Scores::Instance().SetCoin(120);
    label->SetActive(true);
    EXPECT_EQ(text->text(), "120");
}

TEST_F(CoinsDisplayerTest, AChangeCountsOverOneSecondEvenWhilePaused) {
    label->SetActive(true);
    scene->Tick(1.0 / 60);
    engine::Time::timeScale = 0;  // the count runs on real time
    Scores::Instance().SetCoin(35);
    EXPECT_EQ(Shown(), 49);  // 50, and the first step at once
    const std::vector<int> falling = Run(0.5);
    EXPECT_EQ(falling.back(), 42);  // 50 - 7.5 after half a second, truncated
    for (std::size_t i = 1; i < falling.size(); ++i) EXPECT_LE(falling[i], falling[i - 1]);
    Run(0.6);
    EXPECT_EQ(Shown(), 35);
    engine::Time::timeScale = 1;
}

TEST_F(CoinsDisplayerTest, ARiseNeverOvershootsAndAHiddenLabelMissesNothing) {
    label->SetActive(true);
    Scores::Instance().SetCoin(60);
    for (const int v : Run(1.2)) EXPECT_LE(v, 60);
    EXPECT_EQ(Shown(), 60);

    label->SetActive(false);
    Scores::Instance().SetCoin(10);
    EXPECT_EQ(Shown(), 60);
    label->SetActive(true);
    EXPECT_EQ(Shown(), 10);
    label->SetActive(false);
    EXPECT_EQ(Scores::Instance().OnCoinChanged.Count(), 0u);
}

// The count-up frame by frame: where it starts, where it is at half the second, that it
// never leaves the range between the two values, and that it lands on the new one.
TEST_F(CoinsDisplayerTest, CountUpsStayBetweenTheValuesAndLandOnTheNewOne) {
    struct Case {
        int from, to;
        int atHalf;  // half a second in: the change itself shows the first step
    } const cases[] = {
        {50, 35, 42},    // 42.5 truncates toward zero
        {50, 60, 55},    // a rise never overshoots
        {50, 50, 50},    // an unchanged write counts "up" to the same value
        {3, -4, 0},      // -0.5 truncates toward zero, not down to -1
        {0, 1000, 500},  // a big reward
    };
    label->SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Scores::Instance().SetCoin(c.from);
        Run(1.1);  // that change's own count-up is over
        ASSERT_EQ(Shown(), c.from);
        Scores::Instance().SetCoin(c.to);
        std::vector<int> shown{Shown()};
        for (const int v : Run(1.1)) shown.push_back(v);
        EXPECT_EQ(shown[29], c.atHalf);
        for (const int v : shown) {
            EXPECT_GE(v, std::min(c.from, c.to));
            EXPECT_LE(v, std::max(c.from, c.to));
        }
        EXPECT_EQ(shown.back(), c.to);
    }
}

// Two changes within one second run two count-ups; the later one finishes last, so the
// label ends on the latest value, not on the first change's target.
TEST_F(CoinsDisplayerTest, TwoQuickChangesEndOnTheLatestValue) {
    label->SetActive(true);
    Scores::Instance().SetCoin(80);
    Run(0.3);
    Scores::Instance().SetCoin(20);
    Run(0.8);  // the first count-up has ended meanwhile
    EXPECT_EQ(Scores::Instance().Coin(), 20);
    Run(0.5);
    EXPECT_EQ(Shown(), 20);
}

}  // namespace
