/*
 * Checks the tiles of the level list: the number, colour, dimming and stars that show progress,
 * and the miniature of each level's starting position. The fixture builds a small scene with one
 * level group, records some cleared levels and adds six tiles under a grid. A tile learns its
 * level from its place in that grid, so the order of creation matters. The tests tick the scene
 * once before they look at the tiles. Saved values and run state are global and are cleared before
 * and after a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/RunState.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "puzzle/Bar.h"
#include "puzzle/LevelButton.h"

namespace {

using engine::Color;
using engine::Vec2;

// The two colours differ, so a check can tell which one a tile took.
const Color kPass{0.2f, 0.3f, 0.4f, 1};
const Color kCurrent{0.9f, 0.8f, 0.1f, 1};

// A level list of six tiles for the test package, with three levels cleared.
class LevelButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // gone.
        engine::Log::SetSink([this](std::string_view line) { logs.emplace_back(line); });
        engine::Prefs::DeleteAll();
        engine::Resources::SetRoot(std::string(BARS_TEST_DATA) + "/board");
        engine::RunState::Reset();
        scene = std::make_unique<engine::Scene>();
        group = std::make_shared<UITemplate::LevelGroup>();
        group->LevelGroupName = "Test";
        group->TotalLevel = 6;
        scene->CreateObject("Presets")->AddComponent<UITemplate::GamePresets>()->Difficulties = {group};
        group->SetLevelCompleted(1, 0, 2, 9);
        // The third argument is the star count the tile shows. No call is made for level 2, yet
        // with level 3 cleared it counts as cleared and level 4 is next.
        group->SetLevelCompleted(3, 0, 3, 3);  // level 2 cleared with no stars on record
        grid = scene->CreateObject("Grid");
        for (int i = 0; i < 6; ++i) tiles.push_back(MakeTile());
    }
    void TearDown() override {
        // The scene goes first, while the resources, run state and log sink its objects may use
        // are still in place.
        scene.reset();
        engine::RunState::Reset();
        engine::Prefs::DeleteAll();
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        engine::Log::SetSink({});
    }

    LevelButton* MakeTile() {
        engine::SceneObject* tile = scene->CreateObject("Tile", grid);
        tile->Rect().Place({0, 0}, {124, 132});
        auto* back = tile->AddComponent<engine::Image>();
        tile->AddComponent<engine::Button>();
        auto* lb = tile->AddComponent<LevelButton>();
        lb->background = back;
        lb->passLevelColor = kPass;
        lb->currentLevelColor = kCurrent;
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* star = scene->CreateObject("Star", tile);
            lb->stars[static_cast<std::size_t>(i)] = star->AddComponent<engine::Image>();
            // One star is the starting state, so a tile that leaves its stars alone is expected to
            // show 1 and not 0.
            star->SetActive(i == 0);  // as authored: one star showing
        }
        lb->frameRegion = scene->CreateObject("Mini", tile);
        // The offset is half of the 98-unit side, which centres the region on the tile; bar
        // positions count from its bottom-left corner.
        lb->frameRegion->Rect().Place({0.5f, 0.5f}, {98, 98}, {-49, -49}, {0, 0});
        return lb;
    }
    float Alpha(const LevelButton& t) const { return engine::CanvasGroup::EffectiveAlpha(t.Object()); }
    int StarsShown(const LevelButton& t) const {
        int n = 0;
        // Reads the star's own flag, so a hidden parent would not change the count.
        for (const auto& s : t.stars) n += s->Object().ActiveSelf() ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::Scene> scene;
    std::shared_ptr<UITemplate::LevelGroup> group;
    // The scene owns the grid and the tiles; these plain pointers must not be used once it is
    // reset.
    engine::SceneObject* grid = nullptr;
    std::vector<LevelButton*> tiles;
    std::vector<std::string> logs;
};

TEST_F(LevelButtonTest, ShowsProgressByThePlaceOfTheTile) {
    scene->Tick(1.0 / 60);
    // Nobody sets the number on a tile: the first child of the grid is level 1.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tiles[static_cast<std::size_t>(i)]->level, i + 1);
    // Cleared: opaque with their stars (a cleared level without a count shows one).
    EXPECT_EQ(StarsShown(*tiles[0]), 2);
    EXPECT_EQ(StarsShown(*tiles[1]), 1);
    EXPECT_EQ(StarsShown(*tiles[2]), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Alpha(*tiles[static_cast<std::size_t>(i)]), 1.0f);
        EXPECT_EQ(tiles[static_cast<std::size_t>(i)]->background->color, kPass);
    }
    // The next level to play.
    EXPECT_FLOAT_EQ(Alpha(*tiles[3]), 1.0f);
    EXPECT_EQ(tiles[3]->background->color, kCurrent);
    // Not reachable yet: dimmed, stars as authored.
    EXPECT_FLOAT_EQ(Alpha(*tiles[4]), 0.7f);
    // Same colour as a cleared level, so the dimming alone sets this tile's background apart.
    EXPECT_EQ(tiles[4]->background->color, kPass);
    EXPECT_EQ(StarsShown(*tiles[4]), 1);
}

TEST_F(LevelButtonTest, DrawsTheStartingPositionOnASixteenUnitGrid) {
    scene->Tick(1.0 / 60);
    const LevelButton& two = *tiles[1];  // 6 x 6: red bar 2 x 1 at (2, 3)
    ASSERT_EQ(two.MiniatureBars().size(), 1u);
    const Bar& red = *two.MiniatureBars()[0];
    EXPECT_TRUE(red.isRedBar);
    EXPECT_EQ(red.barSize, 16.0f);
    // The position is the bar's centre. 98 / 6 is a little over 16, and 16 is used: x = (2 + 2 /
    // 2) * 16 = 48 and y = (3 + 1 / 2) * 16 = 56.
    EXPECT_EQ(red.Rect().localPosition(), Vec2(48, 56));
    EXPECT_EQ(red.Rect().size(), Vec2(32, 16));

    const LevelButton& one = *tiles[0];
    ASSERT_EQ(one.MiniatureBars().size(), 3u);
    const Bar& a = *one.MiniatureBars()[2];  // 1 x 2 at (3, 0)
    // Centre again: x = (3 + 0.5) * 16 = 56 and y = (0 + 1) * 16 = 16.
    EXPECT_EQ(a.Rect().localPosition(), Vec2(56, 16));
    EXPECT_EQ(a.Rect().size(), Vec2(16, 32));

    const LevelButton& three = *tiles[2];  // 7 x 7: cell 98 / 7 = 14
    EXPECT_EQ(three.MiniatureBars()[0]->barSize, 14.0f);
}

TEST_F(LevelButtonTest, MiniaturesCannotBeDraggedOrClickedThrough) {
    scene->Tick(1.0 / 60);
    for (const Bar* bar : tiles[0]->MiniatureBars()) {
        const auto* hit = bar->Object().GetComponent<engine::Graphic>();
        ASSERT_NE(hit, nullptr);
        // Pointer hits pass through the bar, so a click on the miniature can reach the tile's
        // button.
        EXPECT_FALSE(hit->raycastTarget);
        // With no listener, a miniature bar has no way to report a move.
        EXPECT_EQ(bar->onMoveBar.Count(), 0u);
    }
    auto* button = tiles[3]->Object().GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    // The index counts from 1 like the tile's level, so the fourth tile gives 4.
    EXPECT_EQ(UITemplate::Scores::Instance().CurrentLevelIndex, 4);
}

TEST_F(LevelButtonTest, AMissingLevelFileDrawsTheFallbackLevel) {
    scene->Tick(1.0 / 60);
    EXPECT_EQ(tiles[5]->level, 6);
    EXPECT_EQ(tiles[5]->MiniatureBars().size(), 3u);  // world 1, level 1
    // A file that is missing and one that cannot be read are treated differently: the first gets
    // the fallback's three bars, the second an empty miniature.
    EXPECT_EQ(tiles[3]->MiniatureBars().size(), 0u) << "level 4 cannot be read";
}

TEST_F(LevelButtonTest, AMiniatureShowsTheBarsTheBoardWouldPlay) {
    scene->Tick(1.0 / 60);
    // Level 5 has two bars on one start cell: like the board, the miniature refuses it.
    EXPECT_TRUE(tiles[4]->MiniatureBars().empty());
    // Guards against passing for the wrong reason: a valid level in the same list does get its
    // bars.
    EXPECT_FALSE(tiles[1]->MiniatureBars().empty());
}

}  // namespace
