// The home, packages and levels screens in the built game, driven by taps: where each
// button leads, what the cards show for the stored progress, the miniatures of the level
// files, and the cards going away when their screen closes.
#include <algorithm>
#include <cmath>
#include <functional>

#include "GameSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"
#include "progress/GamePlaySave.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/screens/PackageController.h"
#include "puzzle/LevelLayout.h"

namespace scenetest {
namespace {

using UITemplate::Scores;

// The tests move the game between screens with GoTo and Tap, then read the game state, the Scores
// singleton and the nodes found by path. Progress is changed directly through Package, and a
// screen has to be opened afterwards for its cards to be checked against it. Settle is called
// where a transition must finish before cards are counted or another screen is opened. The path
// prefixes end in a slash so that a card's name can be appended.
const std::string HOME = "Canvas/Home/Content/";
const std::string PACKAGES = "Canvas/Packages/Content/Viewport/PackageList/";
const std::string LEVELS = "Canvas/Levels/Content/Viewport/LevelList/";

class SelectionScreens : public GameSceneTest {
protected:
    // The index counts from zero while the cards count from one: Package(0) is the card Package1.
    UITemplate::LevelGroup& Package(int i) const {
        return *UITemplate::GamePresets::Instance->Difficulties[static_cast<std::size_t>(i)];
    }
    // How many visible nodes carry `name` (a script's `tap NAME` needs exactly one).
    int VisibleNamed(const std::string& name) const {
        int n = 0;
        std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
            // A hidden node hides everything beneath it, so its children are not visited even if
            // they are active themselves.
            if (!o.ActiveSelf()) return;
            n += o.Name() == name ? 1 : 0;
            for (std::size_t i = 0; i < o.ChildCount(); ++i) visit(*o.Child(i));
        };
        visit(*Node("Canvas"));
        return n;
    }
    std::size_t Cards(const std::string& list) const {
        std::size_t n = 0;
        // The trailing slash is cut off to name the list node itself. A list that is not found
        // counts as zero cards.
        const SceneObject* o = Node(list.substr(0, list.size() - 1));
        // Cards marked for destruction can still be children of the list, so they are left out of
        // the count.
        for (std::size_t i = 0; o && i < o->ChildCount(); ++i) n += o->Child(i)->DestroyPending() ? 0 : 1;
        return n;
    }
};

TEST_F(SelectionScreens, TilesDrawTheirLevelFilesWithBarsThatTakeNoTaps) {
    Frames(2);  // the tiles' first frame draws the miniatures
    ASSERT_EQ(Cards(LEVELS), 3u);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const SceneObject* frame = Node(LEVELS + "Level" + std::to_string(level) + "/Preview/Frame");
        ASSERT_NE(frame, nullptr);
        const auto bars = LevelLayout::Load(1, level).bars;
        ASSERT_FALSE(bars.empty());
        // The miniature has one child for each bar in the level's file.
        EXPECT_EQ(frame->ChildCount(), bars.size());
        std::vector<engine::Graphic*> graphics;
        frame->GetComponentsInChildren(graphics);
        // A graphic that took raycasts would receive the tap in place of the tile under it.
        for (const engine::Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget) << g->Object().Path();
    }
}

// The wheel and a drag find their list by what lies under the pointer: the gaps between
// the cards and the room below the last one belong to the list too.
TEST_F(SelectionScreens, EveryPointOfAListReachesItsScrollView) {
    for (const auto& [state, list] :
         {std::pair{State::Packages, PACKAGES}, std::pair{State::Levels, LEVELS}}) {
        GoTo(state);
        const SceneObject* viewport = Node(list.substr(0, list.find("Viewport/") + 8));
        ASSERT_NE(viewport, nullptr) << list;
        const auto corners = viewport->Rect().WorldCorners();
        const engine::Vec2 lo = corners[0], hi = corners[2];
        for (int i = 1; i < 12; ++i)
            for (int j = 1; j < 12; ++j) {
                const engine::Vec2 p{lo.x + (hi.x - lo.x) * static_cast<float>(i) / 12,
                                     lo.y + (hi.y - lo.y) * static_cast<float>(j) / 12};
                const SceneObject* hit = engine::UiRaycaster::Raycast(*scene, p);
                while (hit && hit != viewport) hit = hit->Parent();
                EXPECT_EQ(hit, viewport) << list << " at " << p.x << ", " << p.y;
            }
    }
}

// A level tile is as narrow as a pill button but drawn as a card: the keyboard's ring runs
// straight along its top, round the face's corners, instead of bulging over it as a pill.
TEST_F(SelectionScreens, ALevelTilesRingFollowsItsCorners) {
    SceneObject* tile = Node(LEVELS + "Level1");
    ASSERT_NE(tile, nullptr);
    scene->Find("EventSystem")
        ->GetComponent<engine::EventSystem>()
        ->SetSelected(tile->GetComponent<engine::Button>(), true);
    Frames(1);
    auto* ring = tile->GetComponent<engine::FocusRing>();
    ASSERT_NE(ring, nullptr);
    engine::DrawList list;
    ring->Populate(list, 1);
    ASSERT_FALSE(list.Vertices().empty());
    const auto corners = tile->Rect().WorldCorners();
    const float top = corners[2].y + ring->offset + ring->width;
    float from = 1e9f, to = -1e9f;
    for (const engine::Vertex& v : list.Vertices()) {
        EXPECT_LE(v.position.y, top + 0.01f);
        if (std::abs(v.position.y - top) < 0.01f) {
            from = std::min(from, v.position.x);
            to = std::max(to, v.position.x);
        }
    }
    EXPECT_GE(to - from, corners[2].x - corners[0].x - 2 * 26 - 2) << "straight across the top";
}

TEST_F(SelectionScreens, ALockedTileDoesNothingAnOpenOneStartsItsLevel) {
    Frames(2);
    Tap(LEVELS + "Level2");
    EXPECT_EQ(GameManager::GetGameState(), State::Levels);
    EXPECT_EQ(Scores::Instance().CurrentLevelIndex, 1);
    // The index is already 1, so it is moved to 3 first; finding 1 after the tap then proves that
    // the tile set it.
    Scores::Instance().CurrentLevelIndex = 3;

    // A tap on the miniature reaches the tile beneath it.
    Tap(LEVELS + "Level1/Preview/Frame");
    EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
    EXPECT_EQ(Scores::Instance().CurrentLevelIndex, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Cards(LEVELS), 0u) << "the tiles go when the screen closes";
}

TEST_F(SelectionScreens, AWinShowsWhenTheLevelsScreenOpensAgain) {
    // Progress changes while the levels screen is closed, so the tap on Package1 opens it with the
    // new result.
    GoTo(State::Packages);
    // Level 1 is completed with two stars, which gives 2/9 in the header: three levels with three
    // stars each make nine. It also unlocks level 2 but not level 3.
    Package(0).SetLevelCompleted(1, 0, 2, 4);
    Tap(PACKAGES + "Package1");
    ASSERT_EQ(GameManager::GetGameState(), State::Levels);
    ASSERT_TRUE(Settle());
    // (The star colours come from the palette, which this content folder leaves out; the
    // selection tests check them.)
    EXPECT_TRUE(Shown(LEVELS + "Level1/Stars"));
    EXPECT_TRUE(Shown(LEVELS + "Level2/Stars"));
    EXPECT_FALSE(Shown(LEVELS + "Level2/Lock"));
    EXPECT_TRUE(Shown(LEVELS + "Level3/Lock"));
    EXPECT_EQ(TextOf("Canvas/Levels/Content/Header/Stars/Count"), "2/9");
}

TEST_F(SelectionScreens, TheSecondPackageOpensOnceTheFirstIsComplete) {
    GoTo(State::Packages);
    ASSERT_EQ(Cards(PACKAGES), 2u);
    EXPECT_EQ(TextOf(PACKAGES + "Package1/Face/Name"), "Easy");
    EXPECT_TRUE(Shown(PACKAGES + "Package2/Face/Lock"));
    Tap(PACKAGES + "Package2");
    EXPECT_EQ(GameManager::GetGameState(), State::Packages);

    for (int level = 1; level <= 3; ++level) Package(0).SetLevelCompleted(level, 0, 3, 2);
    GoTo(State::Home);
    EXPECT_EQ(Cards(PACKAGES), 0u);
    GoTo(State::Packages);
    EXPECT_FALSE(Shown(PACKAGES + "Package2/Face/Lock"));
    EXPECT_EQ(TextOf(PACKAGES + "Package1/Face/Stars/Count"), "9/9");
    Tap(PACKAGES + "Package2");
    EXPECT_EQ(GameManager::GetGameState(), State::Levels);
    EXPECT_EQ(Scores::Instance().CurrentLevelGroupIndex, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Cards(LEVELS), 2u);
    EXPECT_EQ(TextOf("Canvas/Levels/Content/Header/Name"), "Hard");
}

TEST_F(SelectionScreens, ATapOnALockedPackageShakesItAndSaysWhichPackageOpensIt) {
    GoTo(State::Packages);
    const std::string card = PACKAGES + "Package2";
    ASSERT_TRUE(Shown(card + "/Face/Lock"));
    EXPECT_TRUE(Shown(card + "/Face/Completed"));
    EXPECT_FALSE(Shown(card + "/HowToOpen")) << "only once tapped";
    const engine::Vec2 place = Node(card)->Rect().WorldCenter();
    const engine::Vec2 rest = Node(card + "/Face")->Rect().WorldCenter();
    const engine::Vec2 lineRest = Node(card + "/HowToOpen")->Rect().WorldCenter();

    // Tapped twice, the second time mid-shake: it swings sideways around its place, the
    // card's own place in the list stays, and it comes back exactly.
    Tap(card);
    Frames(6);
    Tap(card);
    EXPECT_EQ(GameManager::GetGameState(), State::Packages);
    EXPECT_TRUE(Shown(card + "/HowToOpen"));
    EXPECT_FALSE(Shown(card + "/Face/Completed")) << "in the levels line's place";
    EXPECT_EQ(TextOf(card + "/HowToOpen/Text"), "Finish Easy to open") << "the package before it";
    // The card dimmed by its colour, its name drawn whole in an ink that reads on it.
    const auto* face = Node(card)->GetComponent<UITemplate::PackageController>();
    EXPECT_NE(face->_difficultyImage->color,
              UITemplate::PackageController::CaptionBackground(
                  UITemplate::GamePresets::Instance->Difficulties[1]->MainColor));
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*Node(card + "/Face/Name")),
                    engine::CanvasGroup::EffectiveAlpha(*Node(card)));
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*Node(card + "/HowToOpen")), 1.0f) << "the line not";
    float left = 0, right = 0;
    for (int frame = 0; frame < (UITemplate::PackageController::SHAKE_SECONDS + 0.1) * 60; ++frame) {
        const engine::Vec2 at = Node(card + "/Face")->Rect().WorldCenter();
        EXPECT_FLOAT_EQ(at.y, rest.y);
        left = std::min(left, at.x - rest.x);
        right = std::max(right, at.x - rest.x);
        EXPECT_EQ(Node(card)->Rect().WorldCenter(), place);
        EXPECT_NEAR(Node(card + "/HowToOpen")->Rect().WorldCenter().x - lineRest.x, at.x - rest.x, 0.01f)
            << "the line moves with the card";
        Frames(1);
    }
    EXPECT_LT(left, -3.0f);
    EXPECT_GT(right, 3.0f);
    EXPECT_EQ(Node(card + "/Face")->Rect().WorldCenter(), rest);
    EXPECT_FALSE(Node(card)->GetComponent<UITemplate::PackageController>()->Shaking());

    // An open card neither shakes nor says anything; the line goes when the screen is left.
    Tap(PACKAGES + "Package1");
    EXPECT_EQ(GameManager::GetGameState(), State::Levels);
    ASSERT_TRUE(Settle());
    GoTo(State::Packages);
    EXPECT_FALSE(Shown(card + "/HowToOpen"));
}

TEST_F(SelectionScreens, HomeStartsANewGameOrContinuesWhenThereIsOne) {
    GoTo(State::Home);
    Seconds(0.5);  // the start buttons fade in
    EXPECT_TRUE(Shown(HOME + "StartButtons/NewGameButton"));
    EXPECT_FALSE(Shown(HOME + "StartButtons/ContinueButton"));
    Tap(HOME + "StartButtons/NewGameButton");
    EXPECT_EQ(GameManager::GetGameState(), State::Packages);
    EXPECT_FALSE(Scores::Instance().FromSave);

    // The mere presence of a save object is enough for the continue button to show, even with
    // nothing set in it.
    Scores::Instance().GamePlaySave = std::make_shared<::GamePlaySave>();
    Scores::Instance().CurrentLevelGroupIndex = 0;
    ASSERT_TRUE(Settle());
    GoTo(State::Home);
    Seconds(0.5);
    ASSERT_TRUE(Shown(HOME + "StartButtons/ContinueButton"));
    Tap(HOME + "StartButtons/ContinueButton");
    EXPECT_EQ(GameManager::GetGameState(), State::Levels);
    // Both buttons set this flag's expected value: false after a new game, true after continuing,
    // although the two lead to different screens.
    EXPECT_TRUE(Scores::Instance().FromSave);
}

TEST_F(SelectionScreens, HomesRoundButtonsLeadToTheirScreens) {
    const struct {
        const char* button;
        State state;
    } cases[] = {
        {"SettingsButton", State::Settings},
        {"StatisticsButton", State::Statistics},
        {"LeaderBoardsButton", State::LeaderBoards},
        {"WheelButton", State::Wheel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The previous case left the game on another screen, so each one starts again from home.
        GoTo(State::Home);
        Tap(HOME + "BottomButtons/" + c.button);
        EXPECT_EQ(GameManager::GetGameState(), c.state);
        ASSERT_TRUE(Settle());
    }
}

TEST_F(SelectionScreens, ScriptNamesAreUniqueAmongVisibleNodes) {
    const struct {
        State state;
        std::vector<std::string> names;
    } screens[] = {
        {State::Home,
         {"NewGameButton", "SettingsButton", "StatisticsButton", "LeaderBoardsButton", "WheelButton"}},
        {State::Packages, {"BackButton", "Package1", "Package2"}},
        {State::Levels, {"BackButton", "Level1", "Level2", "Level3"}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(UITemplate::GameStateName(s.state));
        // BackButton is listed for both Packages and Levels, so if the screen just left stayed
        // visible the name would count 2. A missing button counts 0 and fails as well.
        GoTo(s.state);
        for (const std::string& name : s.names) EXPECT_EQ(VisibleNamed(name), 1) << name;
    }
}

}  // namespace
}  // namespace scenetest
