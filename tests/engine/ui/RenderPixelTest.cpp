#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "RenderTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScreenCapture.h"

namespace {
using engine::Color;
using engine::Image;

// Frames drawn by the headless backend (SDL's software renderer), read back.
class RenderPixelTest : public rendertest::RenderTest {
protected:
    Image* Solid(const std::string& name, float x, float y, float w, float h, Color c,
                 engine::SceneObject* parent = nullptr) {
        auto* img = Place(name, x, y, w, h, parent)->AddComponent<Image>();
        img->color = c;
        return img;
    }
};

TEST_F(RenderPixelTest, TintedImageCoversExactlyItsRect) {
    Solid("Red", 100, 200, 300, 150, Color::FromBytes(0xF6, 0x59, 0x37));
    auto* star = Place("Star", 500, 500, 128, 128)->AddComponent<Image>();
    star->sprite = engine::Sprite::Load("Sprites/Items/star");
    star->color = Color::FromBytes(0x51, 0xA2, 0xFF);
    Frame();
    const engine::Bitmap b = Pixels();
    ASSERT_EQ(b.width, 720);
    ASSERT_EQ(b.height, 1280);
    EXPECT_EQ(CountNot(b, 100, 200, 300, 150, 0xF65937), 0) << "every pixel inside";
    // The strips on the left and right are 4 wide and run from y 196 to 354, so they take in the
    // corners as well as the sides.
    EXPECT_EQ(CountNot(b, 96, 196, 4, 158, kBackground), 0) << "nothing left of it";
    EXPECT_EQ(CountNot(b, 400, 196, 4, 158, kBackground), 0) << "nothing right of it";
    EXPECT_EQ(CountNot(b, 100, 350, 300, 4, kBackground), 0) << "nothing above it";
    EXPECT_EQ(At(b, 20, 20), kBackground);
    // The white star tinted blue: its centre is the tint, the corners of its rect empty.
    const std::uint32_t centre = At(b, 564, 564);
    EXPECT_NEAR(static_cast<int>(centre & 0xFF), 0xFF, 40);
    // The tint's red is 0x51, while an untinted white star would have 0xFF here.
    EXPECT_LT(static_cast<int>(centre >> 16), 0x80);
    EXPECT_EQ(At(b, 501, 501), kBackground);
}

// A picture turned about its centre (the daily wheel while it spins) draws its own pixels
// in every part, however large it is drawn: a large turned quad once drew stripes of other
// memory over one of its two triangles (a 780 px wheel on a tall phone).
TEST_F(RenderPixelTest, ATurnedPictureDrawsItsOwnPixelsAtAnySize) {
    // Four quadrants: red, green / blue, yellow; as large as the wheel's raster there.
    constexpr int side = 800;
    engine::Bitmap quadrants;
    quadrants.width = quadrants.height = side;
    quadrants.rgba.resize(side * side * 4);
    const std::uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::uint32_t c = colours[(y < side / 2 ? 0 : 2) + (x < side / 2 ? 0 : 1)];
            std::uint8_t* p = quadrants.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(c >> 16);
            p[1] = static_cast<std::uint8_t>(c >> 8);
            p[2] = static_cast<std::uint8_t>(c);
            p[3] = 255;
        }
    const auto sprite = engine::Sprite::FromBitmap(quadrants, "quadrants");
    for (const float size : {300.0f, 520.0f, 780.0f, 1100.0f, 1600.0f}) {
        SCOPED_TRACE(size);
        engine::SceneObject* o = Place("Turned", 0, 0, size, size);
        o->Rect().Place({0, 0}, {size, size}, {360, 640}, {0.5f, 0.5f});  // turned about its centre
        auto* image = o->AddComponent<Image>();
        image->sprite = sprite;
        o->Rect().SetRotation(30);
        Frame();
        const engine::Bitmap b = Pixels();
        // A point a quarter of the size from the centre along each diagonal of the picture,
        // turned with it, lies in the middle of a quadrant.
        const float turn = 30.0f * 3.14159265f / 180.0f, d = std::min(size / 4, 150.0f);
        const struct {
            float x, y;
            std::uint32_t colour;
        } probes[] = {{-d, d, colours[0]}, {d, d, colours[1]}, {-d, -d, colours[2]}, {d, -d, colours[3]}};
        for (const auto& p : probes) {
            const float cx = 360 + p.x * std::cos(turn) - p.y * std::sin(turn);
            const float cy = 640 + p.x * std::sin(turn) + p.y * std::cos(turn);
            EXPECT_EQ(At(b, cx, cy), p.colour) << "at " << p.x << ", " << p.y;
        }
        engine::SceneObject::DestroyImmediate(o);
    }
}

TEST_F(RenderPixelTest, MaskedContentIsNotDrawnOutsideTheMask) {
    auto* mask = Place("Mask", 100, 100, 200, 200);
    mask->AddComponent<engine::RectMask>();
    // Positions are relative to the mask, so this covers the mask and sticks out on all four
    // sides.
    Solid("Content", -50, -50, 600, 600, Color::FromBytes(0x20, 0xD9, 0x8E), mask);
    auto* text = Place("Text", -80, 150, 400, 60, mask)->AddComponent<engine::Text>();
    text->SetText("WWWWWWWWWWWWWWWWWWWW");
    text->SetFontSize(40);
    // Lets the long line run on past its own rect instead of wrapping, so that it reaches the
    // mask's edge.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    Frame();
    const engine::Bitmap b = Pixels();
    // This strip, the one above and the two at the sides surround the mask, so a leak in any
    // direction is caught.
    EXPECT_EQ(CountNot(b, 0, 0, 720, 100, kBackground), 0) << "below the mask";
    EXPECT_EQ(CountNot(b, 0, 300, 720, 200, kBackground), 0) << "above the mask";
    EXPECT_EQ(CountNot(b, 0, 100, 100, 200, kBackground), 0) << "left of the mask";
    EXPECT_EQ(CountNot(b, 300, 100, 420, 200, kBackground), 0) << "right of the mask";
    // The content fills the mask with one green, so pixels of another colour in this band come
    // from the text.
    EXPECT_GT(CountNot(b, 100, 250, 200, 50, 0x20D98E), 500) << "the text draws inside";
}

TEST_F(RenderPixelTest, GroupAlphaBlendsWithWhatIsBehind) {
    auto* group = Place("Group", 0, 0, 720, 1280);
    group->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    Solid("White", 100, 100, 100, 100, Color::White(), group);
    Frame();
    // Packed as 0xRRGGBB. Red should be (15 + 255) / 2 = 135 and blue (51 + 255) / 2 = 153, give
    // or take rounding.
    const std::uint32_t c = At(Pixels(), 150, 150);
    // Half white over #0F2233.
    EXPECT_NEAR(static_cast<int>(c >> 16), (0x0F + 255) / 2, 2);
    EXPECT_NEAR(static_cast<int>(c & 0xFF), (0x33 + 255) / 2, 2);
}

// A nine-slice fading over a flat background, at places and sizes that fall between
// pixels and at a scale other than one: its nine pieces meet without a gap or an overlap,
// so no row or column inside it is darker or lighter than the rest.
TEST_F(RenderPixelTest, AFadingNineSliceHasNoSeams) {
    // One flat colour with borders of 32 on a 96 wide sprite makes nine pieces that look the same,
    // so a difference inside the slice can only come from how they meet.
    engine::Bitmap white;
    white.width = white.height = 96;
    white.rgba.assign(static_cast<std::size_t>(96 * 96 * 4), 255);
    auto sprite = engine::Sprite::FromBitmap(std::move(white), "flat");
    sprite->SetBorder({32, 32, 32, 32});
    const struct {
        int width, height;
        float x, y, w, h, alpha;
    } cases[] = {
        {720, 1280, 100.37f, 300.61f, 401.58f, 203.33f, 0.6f},
        {720, 1280, 60.5f, 700.5f, 97.25f, 121.75f, 0.35f},
        {1280, 720, 100.37f, 300.61f, 401.58f, 203.33f, 0.6f},
        {1080, 2400, 33.3f, 512.9f, 250.1f, 99.9f, 0.8f},
    };
    for (const auto& c : cases) {
        // The window size is passed to Start, so each case restarts the backend. The sprite is
        // made once and has to keep working across the restarts.
        backend->Shutdown();
        engine::BackendOptions options;
        options.headless = true;
        options.windowWidth = c.width;
        options.windowHeight = c.height;
        ASSERT_TRUE(backend->Start(options, *scene));
        auto* group = Place("Fade", 0, 0, 720, 1280);
        group->AddComponent<engine::CanvasGroup>()->alpha = c.alpha;
        auto* img = Place("Slice", c.x, c.y, c.w, c.h, group)->AddComponent<Image>();
        img->sprite = sprite;
        img->type = Image::Type::Sliced;
        Frame();
        const engine::Bitmap b = Pixels();
        // The frame's pixels inside the slice, two pixels in from its edges.
        const auto corners = img->Object().Rect().WorldCorners();
        // Seeded from the first corner, so the bounds come out right whatever order the corners
        // are in.
        float minX = corners[0].x, minY = corners[0].y, maxX = corners[0].x, maxY = corners[0].y;
        for (const engine::Vec2& k : corners) {
            minX = std::min(minX, k.x);
            minY = std::min(minY, k.y);
            maxX = std::max(maxX, k.x);
            maxY = std::max(maxY, k.y);
        }
        // The frame is not always one pixel per unit here, so the bounds are converted before they
        // index into the bitmap.
        const engine::Rect px = engine::UiSystem::Device()->GetCanvasTransform().ToPixelRect(
            {minX, minY, maxX - minX, maxY - minY});
        // Rounding inward and then stepping in by two keeps the partly covered edge pixels out. An
        // edge at 100.37 gives ceil 101, then 103.
        const int x0 = static_cast<int>(std::ceil(px.x)) + 2, x1 = static_cast<int>(px.x + px.width) - 2;
        const int y0 = static_cast<int>(std::ceil(px.y)) + 2, y1 = static_cast<int>(px.y + px.height) - 2;
        // An empty range would let the loop below pass without looking at a single pixel.
        ASSERT_LT(x0, x1);
        // The centre pixel is the reference for the rest. At alpha 0.6 its red should be 15 + 240
        // * 0.6 = 159.
        const std::uint8_t* ref = b.Pixel((x0 + x1) / 2, (y0 + y1) / 2);
        int off = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = b.Pixel(x, y);
                // Counts colour channels rather than pixels, and allows a difference of 2 for
                // rounding.
                for (int ch = 0; ch < 3; ++ch) off += std::abs(p[ch] - ref[ch]) > 2 ? 1 : 0;
            }
        EXPECT_EQ(off, 0) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        // And it is the fade of white over the background, not white or the background.
        EXPECT_NEAR(ref[0], 0x0F + (255 - 0x0F) * c.alpha, 3);
        // Without this the next case would draw its slice together with this one.
        engine::SceneObject::DestroyImmediate(group);
    }
}

// The keyboard's ring round a pill button: its straight sides are whole lines, with no
// pixel left out where a long thin quad's two triangles meet, wherever the button sits.
TEST_F(RenderPixelTest, AFocusRingsStraightSidesAreUnbroken) {
    auto* events = Make("EventSystem")->AddComponent<engine::EventSystem>();
    Image* face = Solid("Pill", 0, 0, 1, 1, Color::FromBytes(0x20, 0xD9, 0x8E));
    auto* button = face->Object().AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::None;
    face->Object().AddComponent<engine::FocusRing>();
    events->SetSelected(button, true);
    for (int i = 0; i < 24; ++i) {
        const float x = 150 + 7.37f * static_cast<float>(i), y = 500 + 5.71f * static_cast<float>(i);
        const float w = 300 + 3.13f * static_cast<float>(i), h = 80 + 1.19f * static_cast<float>(i % 8);
        face->Object().Rect().Place({0, 0}, {w, h}, {x, y}, {0, 0});
        Frame();
        const engine::Bitmap b = Pixels();
        // 6 out and 4 wide: the middle row of each straight side, less its rounded ends.
        const float from = std::ceil(x + h / 2 + 2), length = std::floor(w - h - 4);
        const int top = CountNot(b, from, std::floor(y + h + 8), length, 1, 0xFFFFFF, 8);
        const int bottom = CountNot(b, from, std::floor(y - 8), length, 1, 0xFFFFFF, 8);
        EXPECT_EQ(top + bottom, 0) << "at " << x << ", " << y << ", " << w << " x " << h;
    }
}

TEST_F(RenderPixelTest, CjkDrawsGlyphsNotBoxes) {
    // The same characters drawn by the default text (a Latin font with its CJK fallback)
    // and by a code point no font has, which draws the missing-glyph box.
    auto draw = [&](const std::string& s) {
        // Each call draws one text alone: the frame is read back first, and then the object is
        // destroyed so that the next picture does not contain it.
        auto* t = Place("Text", 100, 600, 520, 100)->AddComponent<engine::Text>();
        t->SetText(s);
        t->SetFontSize(64);
        t->color = Color::White();
        Frame();
        engine::Bitmap b = Pixels();
        engine::SceneObject::DestroyImmediate(&t->Object());
        return b;
    };
    const engine::Bitmap han = draw("\xE4\xB8\xAD");      // 中
    const engine::Bitmap kana = draw("\xE3\x81\x82");     // あ
    const engine::Bitmap hangul = draw("\xED\x95\x9C");   // 한
    const engine::Bitmap box = draw("\xF4\x8F\xBF\xBD");  // U+10FFFD, in no font
    const int inkHan = CountNot(han, 100, 600, 520, 100, kBackground, 40);
    const int inkBox = CountNot(box, 100, 600, 520, 100, kBackground, 40);
    EXPECT_GT(inkHan, 200);
    EXPECT_GT(inkBox, 0) << "the missing glyph still shows as its box";
    EXPECT_GT(CountNot(kana, 100, 600, 520, 100, kBackground, 40), 200);
    EXPECT_GT(CountNot(hangul, 100, 600, 520, 100, kBackground, 40), 200);
    // The fallback's glyph differs from the box pixel for pixel.
    int differing = 0;
    // Compares the whole text rect; each differing pixel adds one.
    for (int y = 600; y < 700; ++y)
        for (int x = 100; x < 620; ++x) differing += At(han, x, y) != At(box, x, y);
    // If the character had fallen back to the box, the two pictures would match and the count
    // would be near 0. A third of the ink leaves room for strokes that happen to overlap.
    EXPECT_GT(differing, inkHan / 3);
}

TEST_F(RenderPixelTest, CaptureWritesTheFramePixelForPixel) {
    Solid("Block", 10, 20, 30, 40, Color::FromBytes(0xFF, 0xD6, 0x27));
    auto* t = Place("Text", 50, 1100, 600, 100)->AddComponent<engine::Text>();
    t->SetText("Capture <color=red>me</color>");
    t->SetFontSize(48);
    Frame();
    const engine::Bitmap frame = Pixels();
    const auto file = std::filesystem::path(::testing::TempDir()) / "bars-capture-test" / "shot.png";
    // Removes a file left by an earlier run, which could otherwise be mistaken for a new capture.
    // The test does not create the folder, so Capture has to.
    std::filesystem::remove(file);
    ASSERT_TRUE(backend->Capture(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_TRUE(loaded);
    // This format puts the bytes in the order R, G, B, A on any platform, which the comparison by
    // index below depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgba->w, frame.width);
    ASSERT_EQ(rgba->h, frame.height);
    int differing = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by pitch, since a surface's rows can be longer than its width times
            // 4.
            const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            const auto* q = frame.Pixel(x, y);
            // Alpha is left out of the comparison.
            differing += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
        }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(differing, 0);

    // The engine's capture (what game code calls) draws the scene as it is now.
    const auto second = file.parent_path() / "engine.png";
    // Goes through the engine's own entry point and into the folder that the first capture made.
    EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(second));
    EXPECT_TRUE(std::filesystem::exists(second));
    // No folder can be created under /proc, so the capture has to return false and log the path
    // once.
    EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot("/proc/no/such/dir/x.png"));
    EXPECT_EQ(LogsContaining("x.png"), 1u);
}

TEST_F(RenderPixelTest, MissingFontsLogOnceAndDrawNothing) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "bars-font-test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "Broken.ttf", std::ios::binary) << "definitely not a font";
    auto broken = engine::Font::FromFile(dir / "Broken.ttf");
    engine::Text* a = MakeText("hello");
    a->SetFont(broken);
    engine::Text* b = MakeText("again");
    b->SetFont(broken);
    Frame();
    Frame();
    // Two texts over two frames use the broken font four times, yet it is reported once.
    EXPECT_EQ(LogsContaining("Broken.ttf"), 1u);
    EXPECT_EQ(CountNot(Pixels(), 0, 0, 720, 1280, kBackground), 0);
    // Five characters with four vertices each, even though nothing reaches the screen.
    EXPECT_EQ(a->Mesh().vertices.size(), 5u * 4) << "the mesh still counts the characters";
    EXPECT_EQ(engine::Font::Load("Fonts/NoSuchFont"), nullptr);
    // Asking again gives null again but adds no second log line.
    EXPECT_EQ(engine::Font::Load("Fonts/NoSuchFont"), nullptr);
    EXPECT_EQ(LogsContaining("Font not found: Fonts/NoSuchFont"), 1u);
}

}  // namespace
