#pragma once
// Helpers of the drawing tests: a scene on the headless backend (the real fonts, image
// loader and software renderer), rects placed in canvas units, and frame pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/EngineFixture.h"
#include "engine/Resources.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Font.h"
#include "engine/ui/RenderDevice.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace rendertest {

// Pixels whose colour differs between two frames of one size (alpha aside).
inline int Differing(const engine::Bitmap& a, const engine::Bitmap& b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < a.rgba.size() && i + 2 < b.rgba.size(); i += 4)
        n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
}

class RenderTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        engine::Font::ClearCache();
        engine::Sprite::ClearCache();
        backend = std::make_unique<backend::HeadlessBackend>();
        engine::BackendOptions options;
        options.headless = true;
        ASSERT_TRUE(backend->Start(options, *scene));
    }
    void TearDown() override {
        backend->Shutdown();
        EngineTest::TearDown();
        engine::Font::ClearCache();
        engine::Sprite::ClearCache();
    }
    // A rect whose lower-left corner is at (x, y) of its parent's rect (canvas: y up).
    engine::SceneObject* Place(const std::string& name, float x, float y, float w, float h,
                               engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = Make(name, parent);
        o->Rect().Place({0, 0}, {w, h}, {x, y}, {0, 0});
        return o;
    }
    engine::Text* MakeText(const std::string& text, float w = 400, float h = 400, int size = 24) {
        auto* t = Place("Text", 0, 0, w, h)->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(size);
        return t;
    }
    // One frame, drawn.
    void Frame() {
        backend->PumpEvents();
        scene->Tick(1.0 / 60.0);
        backend->Present(*scene);
    }
    engine::Bitmap Pixels() {
        engine::Bitmap b;
        EXPECT_TRUE(engine::UiSystem::Device()->ReadPixels(b));
        return b;
    }
    // The pixel covering canvas point (x, y), as 0xRRGGBB.
    static std::uint32_t At(const engine::Bitmap& b, float x, float y) {
        const int col = static_cast<int>(x), row = b.height - 1 - static_cast<int>(y);
        const std::uint8_t* p = b.Pixel(col, row);
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    // Pixels in a canvas rect that differ from `colour` by more than `tolerance` per channel.
    static int CountNot(const engine::Bitmap& b, float x, float y, float w, float h, std::uint32_t colour,
                        int tolerance = 2) {
        int n = 0;
        for (int yy = static_cast<int>(y); yy < static_cast<int>(y + h); ++yy)
            for (int xx = static_cast<int>(x); xx < static_cast<int>(x + w); ++xx) {
                const std::uint32_t c = At(b, static_cast<float>(xx), static_cast<float>(yy));
                for (int s = 0; s < 24; s += 8)
                    if (std::abs(static_cast<int>((c >> s) & 0xFF) - static_cast<int>((colour >> s) & 0xFF)) >
                        tolerance) {
                        ++n;
                        break;
                    }
            }
        return n;
    }
    static constexpr std::uint32_t kBackground = 0x0F2233;

    std::unique_ptr<backend::HeadlessBackend> backend;
};

}  // namespace rendertest
