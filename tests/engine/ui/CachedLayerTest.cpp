#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "RenderTestKit.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

namespace {
using engine::Color;
using engine::Image;
using engine::SceneObject;

constexpr Color kPanel = Color::FromBytes(0x24, 0x49, 0x6A);

// A level tile as the level list draws one: a sliced card, a dark tray, overlapping bars,
// a number and stars, dimmed by a group alpha, on a panel of one colour, in a masked list.
// Each frame is drawn once through the tile's picture and once with the layer off; the two
// must agree after every kind of change the picture has to follow.
class CachedLayerTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        panel = Solid("Panel", 0, 0, 720, 1280, kPanel);
        SceneObject* view = Place("View", 40, 200, 640, 800);
        view->AddComponent<engine::RectMask>();
        list = Place("List", 0, 0, 640, 800, view);
        tile = Place("Tile", 100, 300, 116, 184, list);
        card = tile->AddComponent<Image>();
        card->sprite = engine::Sprite::Load("Sprites/Buttons/button_square");
        card->type = Image::Type::Sliced;
        card->color = Color::FromBytes(0x1B, 0x8F, 0x5E);
        group = tile->AddComponent<engine::CanvasGroup>();
        group->alpha = 0.7f;
        Solid("Tray", 12.5f, 50.25f, 92, 92, Color::FromBytes(0x0B, 0x1A, 0x27), tile);
        Solid("BarA", 20, 90, 40, 11.9f, Color::FromBytes(0xF6, 0x59, 0x37), tile);
        Solid("BarB", 50, 70.3f, 11.9f, 50, Color::FromBytes(0x51, 0xA2, 0xFF, 0xC0), tile);
        star = Place("Star", 44, 8, 28, 28, tile)->AddComponent<Image>();
        star->sprite = engine::Sprite::Load("Sprites/Items/star");
        star->color = Color::FromBytes(0x80, 0x80, 0x80);
        number = Place("Number", 8, 146, 100, 36, tile)->AddComponent<engine::Text>();
        number->SetText("17");
        number->SetFontSize(30);
        number->SetAlignment(engine::TextAnchor::MiddleCenter);
        layer = tile->AddComponent<engine::CachedLayer>();
        layer->useBackdrop = true;
        layer->backdrop = kPanel;
    }
    Image* Solid(const std::string& name, float x, float y, float w, float h, Color c,
                 SceneObject* parent = nullptr) {
        auto* img = Place(name, x, y, w, h, parent)->AddComponent<Image>();
        img->color = c;
        return img;
    }
    // This frame through the picture, and the same frame drawn directly.
    std::pair<engine::Bitmap, engine::Bitmap> Both() {
        layer->SetEnabled(true);
        Frame();
        engine::Bitmap cached = Pixels();
        layer->SetEnabled(false);
        Frame();
        engine::Bitmap direct = Pixels();
        layer->SetEnabled(true);
        return {cached, direct};
    }
    // Pixels whose channels differ by more than `tolerance`.
    static int Differing(const engine::Bitmap& a, const engine::Bitmap& b, int tolerance = 0) {
        if (a.width != b.width || a.height != b.height) return -1;
        int n = 0;
        for (std::size_t i = 0; i < a.rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > tolerance) {
                    ++n;
                    break;
                }
        return n;
    }

    // Pixels of `a` whose colour is nowhere in the 3 x 3 pixels around the same place in `b`.
    static int FurtherThanAPixel(const engine::Bitmap& a, const engine::Bitmap& b) {
        int n = 0;
        for (int y = 1; y + 1 < a.height; ++y)
            for (int x = 1; x + 1 < a.width; ++x) {
                const std::uint8_t* p = a.Pixel(x, y);
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx) {
                        const std::uint8_t* q = b.Pixel(x + dx, y + dy);
                        found = p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
                    }
                n += found ? 0 : 1;
            }
        return n;
    }

    Image* panel = nullptr;
    SceneObject* list = nullptr;
    SceneObject* tile = nullptr;
    Image* card = nullptr;
    engine::CanvasGroup* group = nullptr;
    Image* star = nullptr;
    engine::Text* number = nullptr;
    engine::CachedLayer* layer = nullptr;
};

TEST_F(CachedLayerTest, PictureFollowsEveryChangeOfWhatItShows) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> prepare = [] {};
    };
    const Case cases[] = {
        {"a star earned (a colour)", [this] { star->color = Color::FromBytes(0xFF, 0xC8, 0x2E); }},
        {"another number (a text, as a language switch gives)", [this] { number->SetText("18"); }},
        {"the lock gone (a piece hidden)", [this] { tile->Find("BarB")->SetActive(false); }},
        {"the tile opened (its own group alpha)", [this] { group->alpha = 1.0f; }},
        {"a bigger tile (a size)",
         [this] {
             tile->Rect().SetSizeDelta({130, 184});
         }},
        {"scrolled by whole units",
         [this] {
             list->Rect().SetAnchoredPosition({0, 37});
         }},
        {"scrolled to a place between pixels",
         [this] {
             list->Rect().SetAnchoredPosition({0.3f, 12.4f});
         }},
        {"scrolled half out of the list",
         [this] {
             list->Rect().SetAnchoredPosition({0, 590});
         }},
        {"the canvas scaled (a resize)",
         [this] {
             Make("Scaler")->AddComponent<engine::CanvasScaler>()->settings.referenceResolution = {480,
                                                                                                   853.33f};
         }},
        {"the canvas scaled, a tile of plain colours",
         [this] {
             Make("Scaler")->AddComponent<engine::CanvasScaler>()->settings.referenceResolution = {480,
                                                                                                   853.33f};
         },
         [this] {
             star->Object().SetActive(false);
             number->Object().SetActive(false);
             card->sprite = nullptr;
         }},
        {"under a fading parent", [this] { list->AddComponent<engine::CanvasGroup>()->alpha = 0.5f; }},
        {"the panel recoloured, and the backdrop with it",
         [this] { panel->color = layer->backdrop = Color::FromBytes(0x6A, 0x24, 0x49); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.prepare();
        const auto [cachedBefore, directBefore] = Both();
        ASSERT_EQ(Differing(cachedBefore, directBefore), 0);
        c.change();
        Frame();  // a move shows first, the picture follows once it rests
        const auto [cached, direct] = Both();
        EXPECT_GT(Differing(direct, directBefore), 0) << "the change shows";
        EXPECT_EQ(Differing(cached, direct), 0);
    }
}

// While it moves the picture moves whole, by whole pixels: its pieces may land a pixel
// from where they would be drawn one by one, never further.
TEST_F(CachedLayerTest, AMovingPictureStaysWithinAPixel) {
    Both();
    for (int step = 1; step <= 6; ++step) {
        list->Rect().SetAnchoredPosition({0, 7.3f * static_cast<float>(step)});
        Frame();
        const engine::Bitmap cached = Pixels();
        layer->SetEnabled(false);
        Frame();
        const engine::Bitmap direct = Pixels();
        layer->SetEnabled(true);
        list->Rect().SetAnchoredPosition({0, 7.3f * static_cast<float>(step) + 0.01f});  // still moving
        EXPECT_EQ(FurtherThanAPixel(cached, direct), 0) << "step " << step;
    }
}

// Without a backdrop the picture keeps its transparency: what lies behind shows through
// the tile's dimmed pieces and its rounded corners as it does when drawn directly, but
// for rounding of the colour steps. A picture drawn over its backdrop before is drawn again.
TEST_F(CachedLayerTest, ATransparentPictureShowsWhatIsBehind) {
    Both();
    layer->useBackdrop = false;
    Solid("Stripe", 0, 380, 720, 30, Color::FromBytes(0xE0, 0x30, 0x90), list)->Object().SetSiblingIndex(0);
    const auto [cached, direct] = Both();
    EXPECT_EQ(Differing(cached, direct, 3), 0);
}

// A new render device (the backend started again) makes the pictures of the old one
// worthless, whatever their texture numbers name now: they are made again, on the new one.
TEST_F(CachedLayerTest, ANewDeviceGetsNewPictures) {
    for (const int width : {720, 1080}) {
        SCOPED_TRACE(width);
        Both();
        backend->Shutdown();
        backend = std::make_unique<backend::HeadlessBackend>();
        engine::BackendOptions options;
        options.headless = true;
        options.windowWidth = width;
        options.windowHeight = width * 16 / 9;
        ASSERT_TRUE(backend->Start(options, *scene));
        const auto [cached, direct] = Both();
        ASSERT_EQ(cached.width, width);
        EXPECT_EQ(Differing(cached, direct), 0);
    }
}

}  // namespace
