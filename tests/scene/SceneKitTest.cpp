// The shared look of the screens as the software renderer draws it: the background's
// gradient at every screen shape, and the round buttons' faces at their preset size.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RenderTestKit.h"
#include "engine/ui/VerticalGradient.h"
#include "scene/SceneKit.h"

namespace scenetest {
namespace {

using Rgb = std::array<int, 3>;

Rgb RgbAt(const engine::Bitmap& b, int x, int y) {
    const std::uint8_t* p = b.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

int Off(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

Rgb Hex(std::uint32_t c) {
    return {static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)};
}

class SceneKitRenderTest : public rendertest::RenderTest {
protected:
    // A canvas as the game's, drawn at `width` x `height` pixels, on the background.
    engine::SceneObject* Canvas(int width, int height) {
        backend->Shutdown();
        engine::BackendOptions options;
        options.headless = true;
        options.windowWidth = width;
        options.windowHeight = height;
        EXPECT_TRUE(backend->Start(options, *scene));
        engine::SceneObject* canvas = Make("Canvas");
        canvas->Rect().Stretch();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        SceneKit::AddBackdrop(canvas);
        return canvas;
    }
};

TEST_F(SceneKitRenderTest, BackgroundRunsFromTheTopColourToTheBottomOneAtEveryShape) {
    const Rgb top = Hex(0x17324A), bottom = Hex(0x0F2233);
    for (const auto& [w, h] :
         {std::array{720, 1280}, {1280, 720}, {1080, 2400}, {1536, 2048}, {1920, 1080}}) {
        engine::SceneObject* canvas = Canvas(w, h);
        Frame();
        const engine::Bitmap b = Pixels();
        ASSERT_EQ(b.width, w);
        ASSERT_EQ(b.height, h);
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        EXPECT_EQ(RgbAt(b, 0, 0), top) << shape;
        EXPECT_EQ(RgbAt(b, w - 1, h - 1), bottom) << shape;
        int uneven = 0, upward = 0, jumps = 0;
        Rgb above = RgbAt(b, 0, 0);
        for (int y = 0; y < h; ++y) {
            const Rgb row = RgbAt(b, 0, y);
            for (int x = 1; x < w; ++x) uneven += RgbAt(b, x, y) != row ? 1 : 0;
            for (int ch = 0; ch < 3; ++ch) {
                upward += row[ch] > above[ch] ? 1 : 0;     // it only darkens downwards
                jumps += above[ch] - row[ch] > 1 ? 1 : 0;  // a step at a time: no visible edge
            }
            above = row;
        }
        EXPECT_EQ(uneven, 0) << shape << ": every row is one colour";
        EXPECT_EQ(upward, 0) << shape;
        EXPECT_EQ(jumps, 0) << shape;
        engine::SceneObject::DestroyImmediate(canvas);
    }
}

TEST_F(SceneKitRenderTest, GradientFollowsItsRectAndTint) {
    // Half the screen's height, at its middle, tinted half transparent over the clear.
    engine::SceneObject* canvas = Canvas(720, 1280);
    canvas->GetComponent<engine::VerticalGradient>()->SetEnabled(false);
    engine::SceneObject* band = Place("Band", 0, 320, 720, 640, canvas);
    auto* gradient = band->AddComponent<engine::VerticalGradient>();
    gradient->top = engine::Color::White();
    gradient->bottom = engine::Color::Black();
    gradient->color = engine::Color(1, 1, 1, 0.5f);
    Frame();
    const engine::Bitmap b = Pixels();
    const Rgb clear = Hex(rendertest::RenderTest::kBackground);
    EXPECT_EQ(RgbAt(b, 10, 319), clear) << "above the rect";
    EXPECT_EQ(RgbAt(b, 10, 960), clear) << "below it";
    EXPECT_NEAR(RgbAt(b, 10, 320)[0], (255 + 0x0F) / 2, 2) << "white at half over the clear";
    EXPECT_NEAR(RgbAt(b, 10, 959)[0], 0x0F / 2, 2) << "black at half";
    EXPECT_NEAR(RgbAt(b, 10, 640)[0], (128 + 0x0F) / 2, 3) << "grey in the middle";
}

TEST_F(SceneKitRenderTest, RoundButtonFaceIsItsPresetAcross) {
    // The widest run across any row of pixels well off the background: the light face
    // (the shadow below it darkens the background only a little), its soft edge half in.
    for (const auto& [w, h] : {std::array{720, 1280}, {1280, 720}, {1080, 2400}}) {
        engine::SceneObject* canvas = Canvas(w, h);
        for (const float face : {SceneKit::ROUND_BUTTON, SceneKit::BACK_BUTTON}) {
            engine::SceneObject* button =
                SceneKit::RoundButton(canvas, "Round", "Sprites/Icons/icon_restart", engine::Color::White(),
                                      {0.5f, 0.5f}, {}, face);
            Frame();
            const engine::Bitmap b = Pixels();
            int widest = 0;
            for (int y = 0; y < h; ++y) {
                const Rgb background = RgbAt(b, 0, y);
                int first = -1, last = -1;
                for (int x = 0; x < w; ++x)
                    if (Off(RgbAt(b, x, y), background) > 48) {
                        if (first < 0) first = x;
                        last = x;
                    }
                if (first >= 0) widest = std::max(widest, last - first + 1);
            }
            const float scale = engine::UiSystem::PixelScale();
            EXPECT_NEAR(widest, face * scale, 1.5f) << w << "x" << h << ", a face of " << face;
            engine::SceneObject::DestroyImmediate(button);
        }
        engine::SceneObject::DestroyImmediate(canvas);
    }
}

TEST_F(GameSceneTest, EveryRoundButtonHasOneOfTheTwoPresetSizes) {
    // The icon buttons of the screens at ROUND_BUTTON, the title bar's at BACK_BUTTON:
    // no screen sizes its own.
    const engine::Vec2 icon = SceneKit::RoundButtonSize(SceneKit::ROUND_BUTTON);
    const engine::Vec2 title = SceneKit::RoundButtonSize(SceneKit::BACK_BUTTON);
    const struct {
        const char* path;
        engine::Vec2 size;
    } named[] = {
        {"Canvas/GamePlay/Content/Buttons/RestartButton", icon},
        {"Canvas/GamePlay/Content/Buttons/HintButton", icon},
        {"Canvas/GamePlay/Content/Buttons/VideoHintButton", icon},
        {"Canvas/LevelClear/Content/Card/ReplayButton", icon},
        {"Canvas/LevelClear/Content/Card/NextButton", icon},
        {"Canvas/Home/Content/BottomButtons/SettingsButton", icon},
        {"Canvas/Home/Content/BottomButtons/WheelButton", icon},
        {"Canvas/GamePlay/PauseButton", title},
        {"Canvas/Settings/BackButton", title},
    };
    for (const auto& n : named) {
        ASSERT_NE(Node(n.path), nullptr) << n.path;
        EXPECT_EQ(Node(n.path)->Rect().size(), n.size) << n.path;
    }
    // Any button of the round sprite's shape (its rect is 112 x 120 at any size).
    std::vector<engine::Button*> buttons;
    scene->Find("Canvas")->GetComponentsInChildren(buttons, true);
    int round = 0;
    for (engine::Button* b : buttons) {
        const engine::Vec2 size = b->Object().Rect().size();
        if (!(size.y > 0) || std::abs(size.x / size.y - icon.x / icon.y) > 1e-3f) continue;
        ++round;
        EXPECT_TRUE(size == icon || size == title)
            << b->Object().Name() << " is " << size.x << " x " << size.y;
    }
    EXPECT_GE(round, 15) << "the shape found the back buttons, the home row and the board's buttons";
}

}  // namespace
}  // namespace scenetest
