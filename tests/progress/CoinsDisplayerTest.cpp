/*
 * Checks the label that shows the player's coins: it shows the amount at once when enabled, counts
 * towards a new amount over one second of real time, and stops listening while hidden. The fixture
 * builds the label inactive, each test enables it when its coins are ready, and Run() collects the
 * number shown after each frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "progress/CoinsDisplayer.h"
#include "progress/Scores.h"
#include "shared/TestSupport.h"

namespace {

using UITemplate::Scores;

class CoinsDisplayerTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        scene = std::make_unique<engine::Scene>();
        label = scene->CreateObject("Coins");
        // Inactive while the components are added, so that enabling happens in the test itself,
        // after it has set the coins it wants shown.
        label->SetActive(false);
        text = label->AddComponent<engine::Text>();
        label->AddComponent<UITemplate::CoinsDisplayer>();
    }
    void TearDown() override {
        // The scene goes first, so the displayer is gone before the game state it listens to is
        // reset.
        scene.reset();
        testsupport::ResetGame();
    }
    int Shown() const { return std::stoi(text->text()); }
    // The values shown frame by frame for `seconds` of real time (also while paused).
    std::vector<int> Run(double seconds) {
        std::vector<int> shown;
        // Adding 0.5 rounds to the nearest frame count. Without it a product slightly below a
        // whole number would lose a frame.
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
    // 15 coins over 60 frames are 0.25 per step, so the first step gives 49.75, which is shown as
    // 49.
    EXPECT_EQ(Shown(), 49);  // 50, and the first step at once
    const std::vector<int> falling = Run(0.5);
    EXPECT_EQ(falling.back(), 42);  // 50 - 7.5 after half a second, truncated
    for (std::size_t i = 1; i < falling.size(); ++i) EXPECT_LE(falling[i], falling[i - 1]);
    // 1.1 s in total, so the count is over and must stand on the exact amount.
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
    // Enabling reads the current coins and does not count down from the old 60.
    EXPECT_EQ(Shown(), 10);
    label->SetActive(false);
    // A disabled label must leave no listener behind on the record.
    EXPECT_EQ(Scores::Instance().OnCoinChanged.Count(), 0u);
}

}  // namespace
