/*
 * Checks the rank display: a number and a set of fill images that follow two events of Scores. The
 * fixture builds the display by hand, raises the events directly and steps the scene at 60 frames
 * a second to record the fill after each frame. A rising fill moves straight to its target, while
 * a falling one runs up through full and starts again from empty; FillAt is also tested on its
 * own.
 */
#include "progress/screens/RankDisplayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/Scores.h"
#include "shared/TestSupport.h"

namespace {

using UITemplate::RankDisplayer;
using UITemplate::Scores;

class RankDisplayerTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        scene = std::make_unique<engine::Scene>();
        engine::SceneObject* display = scene->CreateObject("Rank");
        // The display is inactive until its images are assigned, so RankDisplayer already has them
        // when the object is activated.
        display->SetActive(false);
        engine::SceneObject* number = engine::SceneObject::Create("RankText", display);
        text = number->AddComponent<engine::Text>();
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* o = engine::SceneObject::Create("Fill" + std::to_string(i), display);
            fills.push_back(o->AddComponent<engine::Image>());
        }
        rank = display->AddComponent<RankDisplayer>();
        rank->_rankImages.assign(fills.begin(), fills.end());
        display->SetActive(true);
    }
    void TearDown() override {
        // The scene is destroyed before the game is reset, so the display is gone by the time its
        // source of events is cleared.
        scene.reset();
        testsupport::ResetGame();
    }
    // The fill after each frame, for `frames` frames of 1/60 s.
    std::vector<float> Run(int frames) {
        std::vector<float> shown;
        for (int i = 0; i < frames; ++i) {
            scene->Tick(1.0 / 60);
            // Both images must match exactly, which lets the tests look at the first one alone.
            EXPECT_EQ(fills[0]->fillAmount, fills[1]->fillAmount) << "every fill alike";
            shown.push_back(fills[0]->fillAmount);
        }
        return shown;
    }

    std::unique_ptr<engine::Scene> scene;
    engine::Text* text = nullptr;
    std::vector<engine::Image*> fills;
    RankDisplayer* rank = nullptr;
};

TEST_F(RankDisplayerTest, AFreshRecordShowsLevelOneAndEmptyFills) {
    EXPECT_EQ(text->text(), "1");
    EXPECT_EQ(fills[0]->fillAmount, 0.0f);
    // The number shown is the event's second argument.
    Scores::Instance().OnStarChanged.Raise(1, 4);
    EXPECT_EQ(text->text(), "4");
}

TEST_F(RankDisplayerTest, FillsRunStraightOrWrapThroughFull) {
    struct Case {
        float from, to;
        bool wraps;
    } const cases[] = {{0.2f, 0.6f, false}, {0.9f, 0.2f, true}, {2.0f / 3, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Scores::Instance().OnCurrentStarChanged.Raise(c.from, c.to);
        const std::vector<float> shown = Run(24);  // 0.4 s: the 0.3 s animation and after
        // A fall is a frame lower than the one before. Running 0.9 to 0.2 passes full once and so
        // falls once; 0.2 to 0.6 never falls. Comparison starts at the second frame, so the jump
        // from the previous case's end is not counted.
        int falls = 0;
        float highest = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_GE(shown[i], 0.0f);
            // The small margin lets a fill of exactly 1 pass.
            EXPECT_LT(shown[i], 1.0f + 1e-6f);
            highest = std::max(highest, shown[i]);
            if (i > 0 && shown[i] < shown[i - 1]) ++falls;
        }
        EXPECT_EQ(falls, c.wraps ? 1 : 0) << "one wrap from full to empty, or none";
        if (c.wraps) {
            // The fill must be seen close to full before it wraps, which rules out a direct jump
            // down to the target.
            EXPECT_GT(highest, 0.95f);
        }
        EXPECT_NEAR(shown.back(), c.to, 1e-5f);
    }
}

TEST_F(RankDisplayerTest, FillAtHalfWay) {
    // A straight run: 0.2 plus half of the 0.4 between the ends.
    EXPECT_FLOAT_EQ(RankDisplayer::FillAt(0.2f, 0.6f, 0.5f), 0.4f);
    EXPECT_NEAR(RankDisplayer::FillAt(0.9f, 0.2f, 0.5f), 0.05f, 1e-5f);  // half of 0.9 -> 1.2, past full
    EXPECT_NEAR(RankDisplayer::FillAt(0.9f, 0.2f, 2.0f), 0.2f, 1e-5f);   // clamped at the end
}

}  // namespace
