// The small frame components: the compliment word, the look-at turn and the one-off grid
// cell fix.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "flow/Compliment.h"
#include "flow/MakeGridFlexibleAgain.h"
#include "flow/PluginExtension.h"
#include "localisation/MultiLanguageText.h"
#include "shared/TestSupport.h"

namespace {

using UITemplate::Compliment;

class FrameComponentsTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        scene = std::make_unique<engine::Scene>();
    }
    void TearDown() override {
        // The scene goes before the reset, so its components are destroyed while the game state
        // they ran with is still in place.
        scene.reset();
        testsupport::ResetGame();
    }
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(FrameComponentsTest, TheComplimentIsHiddenOnEachOpeningAndShowsTheWordOfItsType) {
    engine::SceneObject* holder = scene->CreateObject("Compliment");
    engine::SceneObject* word = engine::SceneObject::Create("Word", holder);
    auto* text = word->AddComponent<MultiLanguage::MultiLanguageText>();
    auto* compliment = holder->AddComponent<Compliment>();
    compliment->_text = text;
    // AddComponent came before _text was assigned, so the holder is closed and opened again to get
    // an opening that has a word to hide.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(Compliment::Instance, compliment);
    EXPECT_FALSE(word->ActiveSelf());

    const std::pair<Compliment::Type, const char*> names[] = {{Compliment::Type::None, "None"},
                                                              {Compliment::Type::Amazing, "Amazing"},
                                                              {Compliment::Type::Good, "Good"},
                                                              {Compliment::Type::Welldone, "Welldone"}};
    for (const auto& [type, id] : names) {
        compliment->Show(type);
        EXPECT_TRUE(word->ActiveSelf());
        EXPECT_EQ(text->TranslateId(), id);
    }
    // At random, every one of the four comes up; an animation event asks by name.
    std::map<std::string, int> seen;
    // The fixed seed makes the 200 draws the same on each run, so asking for all four words cannot
    // fail by chance.
    engine::Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(compliment->OnAnimationEvent("ShowRandom"));
        ++seen[text->TranslateId()];
    }
    EXPECT_EQ(seen.size(), 4u);
    // A name the component does not know is reported by false.
    EXPECT_FALSE(compliment->OnAnimationEvent("Other"));
    EXPECT_TRUE(compliment->IsAvailable2Show());
}

TEST_F(FrameComponentsTest, LookAt2DPointsTheUpAxisAtTheTarget) {
    engine::SceneObject* o = scene->CreateObject("Arrow");
    o->Rect().SetAnchoredPosition({100, 100});
    const struct {
        engine::Vec2 target;
        float degrees;
    } cases[] = {{{100, 300}, 0}, {{300, 100}, -90}, {{-100, 100}, 90}, {{100, -50}, -180}};
    // Angles count from the up axis and grow counter-clockwise, so a target to the right gives -90
    // and one to the left 90. The comparison is on the plain number, so straight down has to come
    // out as -180 and not as 180.
    for (const auto& c : cases) {
        const engine::Vec2 at = o->Rect().WorldPosition();
        // Only the offset from 100,100 is used, added to the world position: the target 300,100
        // becomes 200 units to the right. The cases therefore hold wherever the anchored position
        // lies in world space.
        UITemplate::PluginExtension::LookAt2D(o->Rect(), at + (c.target - engine::Vec2{100, 100}));
        EXPECT_NEAR(o->Rect().rotation(), c.degrees, 1e-3f) << c.target.x << "," << c.target.y;
    }
    engine::SceneObject* target = scene->CreateObject("Target");
    // The last case left the arrow at -180, so a result of 0 for a target straight above shows
    // that the turn is set afresh and not added to the old one.
    target->Rect().SetWorldPosition(o->Rect().WorldPosition() + engine::Vec2{0, 50});
    UITemplate::PluginExtension::LookAt2D(o->Rect(), target->Rect());
    EXPECT_NEAR(o->Rect().rotation(), 0, 1e-3f);
}

TEST_F(FrameComponentsTest, TheGridsCellsGrowToTheObjectsSizeAFrameLaterAndNeverShrink) {
    const struct {
        engine::Vec2 cell, own, expected;
    } cases[] = {{{100, 100}, {150, 80}, {150, 100}}, {{100, 100}, {50, 60}, {100, 100}}};
    // Width and height are treated apart, and the larger value wins: a 100 x 100 cell with an
    // object of 150 x 80 becomes 150 x 100, while an object of 50 x 60 leaves it alone.
    for (const auto& c : cases) {
        engine::SceneObject* o = scene->CreateObject("Grid");
        o->Rect().SetSizeDelta(c.own);
        auto* grid = o->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = c.cell;
        // The grid is assigned before the first tick, so the component has it from its first frame
        // on.
        o->AddComponent<UITemplate::MakeGridFlexibleAgain>()->_gridLayoutGroup = grid;
        scene->Tick(1.0 / 60);  // its first frame
        EXPECT_EQ(grid->cellSize, c.cell);
        // The cell must be unchanged after one tick; two more give the delayed change time to
        // land.
        scene->Tick(1.0 / 60);
        scene->Tick(1.0 / 60);
        EXPECT_EQ(grid->cellSize, c.expected);
    }
}

}  // namespace
