// Every screen's frame keeps the reference width, centred, on every shape: on a desktop
// window the content cards and the title bar's ends sit in the middle, the background at
// both sides, as on a phone they span the screen less its margins.
#include <string>

#include "GameSceneFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "scene/SceneKit.h"

namespace scenetest {
namespace {

class GameSceneFrame : public GameSceneTest {
protected:
    void TearDown() override {
        engine::UiSystem::SetTransform({});
        GameSceneTest::TearDown();
    }
    // Left and right canvas x of a node.
    std::pair<float, float> Span(const std::string& path) const {
        const SceneObject* o = Node(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {0, 0};
        const auto c = o->Rect().WorldCorners();
        return {c[0].x, c[2].x};
    }
};

TEST_F(GameSceneFrame, CardsAndTitleBarEndsStayInTheCentredColumnOnEveryShape) {
    using SceneKit::CANVAS_WIDTH;
    using SceneKit::MARGIN;
    const std::string screens[] = {"Settings", "Packages",     "Levels",      "Wheel",  "Statistics",
                                   "Rank",     "LeaderBoards", "LeaderBoard", "EndGame"};
    // A phone, a tall phone, a tablet and the two desktop windows.
    const std::pair<int, int> shapes[] = {{720, 1280}, {1080, 2400}, {1536, 2048}, {1280, 720}, {1920, 1080}};
    for (const auto& [w, h] : shapes) {
        engine::CanvasScaler::Apply(*scene, w, h);
        Frames(1);
        const float canvas = scene->CanvasRect().width;
        const float middle = canvas / 2;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", canvas " + std::to_string(canvas));
        ASSERT_GE(canvas, CANVAS_WIDTH);
        for (const std::string& screen : screens) {
            SCOPED_TRACE(screen);
            const auto [left, right] = Span("Canvas/" + screen + "/Content");
            EXPECT_NEAR(right - left, CANVAS_WIDTH - 2 * MARGIN, 0.01f);
            EXPECT_NEAR((left + right) / 2, middle, 0.01f);
        }
        // The title bar's ends: the back button and the coins, the board's pause button.
        for (const char* end : {"Settings/BackButton", "Packages/BackButton", "Packages/Coins",
                                "Levels/Coins", "GamePlay/PauseButton", "GamePlay/Coins"}) {
            const auto [left, right] = Span(std::string("Canvas/") + end);
            EXPECT_GE(left, middle - CANVAS_WIDTH / 2 + MARGIN - 0.01f) << end;
            EXPECT_LE(right, middle + CANVAS_WIDTH / 2 - MARGIN + 0.01f) << end;
        }
        const auto [backLeft, backRight] = Span("Canvas/Packages/BackButton");
        EXPECT_NEAR(backLeft, middle - CANVAS_WIDTH / 2 + MARGIN, 0.01f);
        const auto [coinsLeft, coinsRight] = Span("Canvas/Packages/Coins");
        EXPECT_NEAR(coinsRight, middle + CANVAS_WIDTH / 2 - MARGIN, 0.01f);
    }
}

// The end-game card keeps its own height in the middle of the room between the title bar
// and the banner, its lowest buttons near its foot, however tall the screen.
TEST_F(GameSceneFrame, TheEndGameCardEndsUnderItsButtonsOnEveryShape) {
    const std::pair<int, int> shapes[] = {{720, 1280}, {1080, 2400}, {1536, 2048}, {1920, 1080}};
    for (const auto& [w, h] : shapes) {
        engine::CanvasScaler::Apply(*scene, w, h);
        Frames(1);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto card = Node("Canvas/EndGame/Content")->Rect().WorldCorners();
        const auto lowest = Node("Canvas/EndGame/Content/RateButton")->Rect().WorldCorners();
        // In canvas units, as the world is.
        EXPECT_LE(lowest[0].y - card[0].y, 80.0f) << "room left empty under the buttons";
        EXPECT_GE(lowest[0].y, card[0].y);
        const float top = scene->CanvasRect().height - (SceneKit::TITLE_BAR + 16);
        const float bottom = SceneKit::MARGIN + SceneKit::BANNER_STRIP;
        EXPECT_NEAR((card[0].y + card[2].y) / 2, (top + bottom) / 2, 0.5f) << "in the middle of its room";
        EXPECT_LE(card[2].y, top + 0.5f);
        EXPECT_GE(card[0].y, bottom - 0.5f);
    }
}

}  // namespace
}  // namespace scenetest
