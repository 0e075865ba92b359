#include <array>
#include <filesystem>

#include "BoardFixture.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Font.h"
#include "engine/ui/RenderDevice.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/UiSystem.h"
#include "puzzle/BoardLook.h"

namespace boardtest {
namespace {

using engine::Vec2;

// The board drawn by the headless backend (the real sprites and software renderer), with
// the test levels; the frame is also written to board_*.png in the build folder.
class BoardRenderTest : public BoardTest {
protected:
    void SetUp() override {
        buildBoard = false;
        BoardTest::SetUp();
        backend = std::make_unique<backend::HeadlessBackend>();
        engine::BackendOptions options;
        options.headless = true;
        ASSERT_TRUE(backend->Start(options, *scene));
        // Sprites come from the game's resources (and stay cached), levels from the tests.
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        for (const char* mark :
             {"ring", "dot", "plus", "stripes", "square", "triangle", "diamond", "dots2", "arrow"})
            engine::Sprite::Load(std::string("Sprites/Bars/Marks/mark_") + mark);
        engine::Sprite::Load("Sprites/Board/board_cell");
        Build();
        // The grid picture is loaded when the first level is laid; load it while it can.
        board->Object().GetComponent<BoardLook>()->Refresh();
        engine::Resources::SetRoot(std::string(BARS_TEST_DATA) + "/board");
    }
    void TearDown() override {
        backend->Shutdown();
        engine::Sprite::ClearCache();
        engine::Font::ClearCache();
        BoardTest::TearDown();
    }
    engine::Bitmap Frame(const char* name) {
        backend->PumpEvents();
        scene->Tick(1.0 / 60.0);
        backend->Present(*scene);
        engine::Bitmap b;
        EXPECT_TRUE(engine::UiSystem::Device()->ReadPixels(b));
        engine::ScreenCapture::CaptureScreenshot(std::filesystem::path(BARS_BINARY_DIR) / name);
        return b;
    }
    // The pixel at a point of the board's local space, as (r, g, b).
    std::array<int, 3> At(const engine::Bitmap& b, Vec2 local) const {
        const Vec2 c = Canvas(local);
        const std::uint8_t* p = b.Pixel(static_cast<int>(c.x), b.height - 1 - static_cast<int>(c.y));
        return {p[0], p[1], p[2]};
    }
    static bool Near(std::array<int, 3> c, int r, int g, int bl, int tolerance = 24) {
        return std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance &&
               std::abs(c[2] - bl) <= tolerance;
    }

    std::unique_ptr<backend::HeadlessBackend> backend;
};

TEST_F(BoardRenderTest, TheRedBarIsRedTheTrayDarkAndTheGateOpen) {
    Seconds(0.3);
    ASSERT_EQ(board->BarsInOrder().size(), 3u);
    const engine::Bitmap b = Frame("board_level1.png");
    // The red bar's face (#F65937) at its centre, a little off the arrow.
    EXPECT_TRUE(Near(At(b, {96 - 30, 336}), 0xF6, 0x59, 0x37)) << "red bar";
    // An empty cell: the tray under a faint inset square stays dark.
    const auto cell = At(b, {48, 48});
    EXPECT_LT(cell[0] + cell[1] + cell[2], 3 * 48) << "empty cell";
    // The frame strip on the left at the red bar's row, and the opening on the right.
    const float stripLeft = -55 + 6;  // the frame's outer edge is 55 units left of cell (0, 0)
    const auto strip = At(b, {stripLeft, 336});
    const auto opening = At(b, {629, 336});
    EXPECT_GT(strip[2], opening[2] + 30) << "the strip is lighter than the opening";
    EXPECT_TRUE(Near(opening, 0x0B, 0x1A, 0x27, 12)) << "the opening shows the tray colour";
    EXPECT_TRUE(Near(At(b, {629, 336 + 140}), strip[0], strip[1], strip[2], 12)) << "strip above the gate";
    // Ordinary bars are tinted palette colours, not red.
    const auto a = At(b, {336 - 30, 96 + 40});
    EXPECT_FALSE(Near(a, 0xF6, 0x59, 0x37, 60));
    EXPECT_GT(a[0] + a[1] + a[2], 3 * 90) << "bars are bright on the dark tray";
}

TEST_F(BoardRenderTest, ADraggedBarIsDrawnLarger) {
    Seconds(0.3);
    Bar& b = *BarOf("B");
    const Vec2 from = CentreOf(b);
    engine::Input::PushPointer({engine::PointerAction::Down, from, 0});
    Tick();
    engine::Input::PushPointer({engine::PointerAction::Move, from + Vec2{0, 40}, 0});
    Seconds(0.15);
    const engine::Bitmap lifted = Frame("board_drag.png");
    engine::Input::PushPointer({engine::PointerAction::Up, from + Vec2{0, 40}, 0});
    Seconds(0.3);
    const engine::Bitmap rest = Frame("board_rest.png");
    // Width of the face across its middle row.
    auto width = [this](const engine::Bitmap& bm, const Bar& bar) {
        const Vec2 c = bar.Rect().localPosition() + bar.visual->Rect().anchoredPosition();
        int n = 0;
        for (float x = c.x - 70; x < c.x + 70; x += 1) {
            const auto p = At(bm, {x, c.y});
            n += p[0] + p[1] + p[2] > 300 ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(width(lifted, b), width(rest, b) + 1);
}

TEST_F(BoardRenderTest, BarsOnASevenBoardAreWholeShapes) {
    UITemplate::Scores::Instance().CurrentLevelIndex = 3;
    Seconds(0.3);
    ASSERT_EQ(board->barSize(), 82);
    const engine::Bitmap b = Frame("board_level3.png");
    // Across the middle of each bar's face, no seam of tray showing through.
    for (const Bar* bar : board->BarsInOrder()) {
        const Vec2 c = bar->Rect().localPosition();
        const Vec2 half = bar->Rect().size() * 0.5f - Vec2{12, 12};
        int dark = 0;
        for (float x = c.x - half.x; x <= c.x + half.x; x += 1) {
            const auto p = At(b, {x, c.y + 12});
            dark += p[0] + p[1] + p[2] < 200 ? 1 : 0;
        }
        for (float y = c.y - half.y; y <= c.y + half.y; y += 1) {
            const auto p = At(b, {c.x + 12, y});
            dark += p[0] + p[1] + p[2] < 200 ? 1 : 0;
        }
        EXPECT_EQ(dark, 0) << "bar " << bar->key;
    }
}

}  // namespace
}  // namespace boardtest
