/*
 * Checks the geometry that images produce for the filled, sliced and aspect-preserving modes, and
 * how sprites load, decode and cache their pictures. The geometry tests call Populate directly and
 * measure the resulting vertices, so groups, masks and the scene walk play no part. The sprite
 * tests count decodes, log lines and cached rasters. The image loader is shared through UiSystem,
 * so the test that replaces it has to put it back.
 */
#include "engine/ui/Image.h"
#include "engine/ui/ImageLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "RenderTestKit.h"

namespace {
using engine::DrawList;
using engine::Image;

// Sums half the absolute cross product of each triangle's edges, so the winding does not matter.
// Overlapping triangles would count twice, which lets the area reveal them.
float TriangleArea(const DrawList& list) {
    float area = 0;
    const auto& v = list.Vertices();
    const auto& i = list.Indices();
    // Writing the test as k + 2 < size avoids an unsigned underflow when the list is empty.
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const engine::Vec2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// The sorted distinct x (or y) coordinates of the list's vertices.
std::vector<float> Coords(const DrawList& list, bool x) {
    std::vector<float> out;
    for (const auto& v : list.Vertices()) {
        const float c = x ? v.position.x : v.position.y;
        // Neighbouring quads repeat their shared edge, perhaps with a rounding difference, so
        // values within 0.01 count as one.
        if (std::find_if(out.begin(), out.end(), [&](float o) { return std::fabs(o - c) < 0.01f; }) ==
            out.end())
            out.push_back(c);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class ImageTest : public rendertest::RenderTest {
protected:
    Image* MakeImage(float w, float h, std::shared_ptr<engine::Sprite> sprite = nullptr) {
        // The rect's lower-left corner is at (100, 100) and its pivot is there too, so changing
        // the size later moves only the right and top edges. Without a sprite the image is a plain
        // rectangle.
        auto* img = Place("Image", 100, 100, w, h)->AddComponent<Image>();
        img->sprite = std::move(sprite);
        return img;
    }
    DrawList Draw(Image* img) {
        DrawList list;
        img->Populate(list, 1.0f);
        return list;
    }
    std::shared_ptr<engine::Sprite> Square(int side) {
        engine::Bitmap b;
        b.width = b.height = side;
        // Every byte is 255, which is opaque white. The cast comes first so that the product is
        // computed as size_t and not as int.
        b.rgba.assign(static_cast<std::size_t>(side) * side * 4, 255);
        return engine::Sprite::FromBitmap(std::move(b), "square");
    }
};

TEST_F(ImageTest, FillAreasFollowTheAmount) {
    struct Case {
        Image::FillMethod method;
        float amount;
        int origin;
        bool clockwise;
    };
    // The radial amounts are all multiples of an eighth, because only there is the area
    // proportional to the amount. A sixteenth of a turn from a side's middle covers about 2071 of
    // the 40000, not 2500.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0.25f, 0, true},  {Image::FillMethod::Horizontal, 0.6f, 1, true},
        {Image::FillMethod::Vertical, 0.4f, 0, true},     {Image::FillMethod::Radial360, 0.125f, 0, true},
        {Image::FillMethod::Radial360, 0.375f, 1, false}, {Image::FillMethod::Radial360, 0.5f, 2, true},
        {Image::FillMethod::Radial360, 0.875f, 3, false}, {Image::FillMethod::Radial360, 0.625f, 0, true},
    };
    for (const Case& c : cases) {
        Image* img = MakeImage(200, 200);
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        // Each eighth of a turn from a side's middle sweeps an eighth of a square.
        EXPECT_NEAR(TriangleArea(Draw(img)), 40000 * c.amount, 40)
            << static_cast<int>(c.method) << " " << c.amount;
        engine::SceneObject::DestroyImmediate(&img->Object());
    }
    Image* img = MakeImage(200, 100);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0.25f;
    EXPECT_EQ(Coords(Draw(img), true), (std::vector<float>{100, 150}));
    img->fillOrigin = 1;
    EXPECT_EQ(Coords(Draw(img), true), (std::vector<float>{250, 300})) << "from the right";
    img->fillAmount = 0;
    // An amount of zero gives no vertices at all, rather than a quad without width.
    EXPECT_TRUE(Draw(img).Vertices().empty());
    // Radial from the top, clockwise: a quarter is the upper-right quadrant.
    img->Rect().SetSizeDelta({200, 200});
    // The rect is now square with its centre at (200, 200), so the upper-right quadrant is where
    // both coordinates are at least 200.
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 2;
    img->fillAmount = 0.25f;
    const DrawList quarter = Draw(img);
    for (const auto& v : quarter.Vertices()) {
        EXPECT_GE(v.position.x, 200 - 0.01f);
        EXPECT_GE(v.position.y, 200 - 0.01f);
    }
}

TEST_F(ImageTest, SlicedKeepsCornersAndShrinksBordersTogether) {
    auto sprite = Square(100);
    sprite->SetBorder({20, 10, 30, 40});  // left, bottom, right, top
    Image* img = MakeImage(300, 200, sprite);
    img->type = Image::Type::Sliced;
    DrawList list = Draw(img);
    // Nine quads with four vertices each: the cells do not share vertices, since this count would
    // be 16 if they did.
    EXPECT_EQ(list.Vertices().size(), 9u * 4);
    // Borders keep their size in canvas units: 100 + 20 = 120 and 400 - 30 = 370 across, 100 + 10
    // = 110 and 300 - 40 = 260 upwards.
    EXPECT_EQ(Coords(list, true), (std::vector<float>{100, 120, 370, 400}));
    EXPECT_EQ(Coords(list, false), (std::vector<float>{100, 110, 260, 300}));
    // The centre's uv spans the sprite between its borders.
    const auto& centre = list.Vertices()[4 * 4];  // row 1, column 1; lower-left first
    // The left border is 20 of 100 pixels, so u is 0.2. v grows downwards from the top of the
    // picture, so the bottom border of 10 gives 1 - 0.1 = 0.9.
    EXPECT_NEAR(centre.uv.x, 0.2f, 1e-5f);
    EXPECT_NEAR(centre.uv.y, 0.9f, 1e-5f);

    img->Rect().SetSizeDelta({25, 25});  // smaller than the borders: they shrink in proportion
    list = Draw(img);
    // The left and right borders need 20 + 30 = 50 but have 25, so both are halved to 10 and 15.
    // They meet at x 110 and the centre has no width, which leaves three coordinates. Upwards, 10
    // + 40 is halved to 5 and 20 in the same way.
    EXPECT_EQ(Coords(list, true), (std::vector<float>{100, 110, 125}));
    EXPECT_EQ(Coords(list, false), (std::vector<float>{100, 105, 125}));
    img->fillCenter = false;
    img->Rect().SetSizeDelta({300, 200});
    EXPECT_EQ(Draw(img).Vertices().size(), 8u * 4);
}

TEST_F(ImageTest, PreserveAspectFitsThePictureByThePivot) {
    auto sprite = Square(64);
    Image* img = MakeImage(300, 100, sprite);
    img->preserveAspect = true;
    // A square picture in a 300 x 100 rect is limited by the height to 100 x 100. With the pivot
    // at the left edge it sits there, and the spare 200 is on its right.
    EXPECT_EQ(Coords(Draw(img), true), (std::vector<float>{100, 200}));
    img->Rect().SetPivot({0.5f, 0.5f});
    // The pivot stays at x 100; the rect spans -150..150 about it, the picture -50..50.
    EXPECT_EQ(Coords(Draw(img), true), (std::vector<float>{50, 150})) << "centred about the pivot";
}

// Counts what the real loader is asked to decode.
class CountingLoader : public engine::ImageLoader {
public:
    explicit CountingLoader(engine::ImageLoader* real) : real_(real) {}
    std::optional<engine::Bitmap> Load(const std::filesystem::path& file, int width, int height) override {
        ++loads;
        return real_->Load(file, width, height);
    }
    bool SavePng(const engine::Bitmap& bitmap, const std::filesystem::path& file) override {
        return real_->SavePng(bitmap, file);
    }
    int loads = 0;

private:
    // Not owned: the real loader has to outlive this wrapper.
    engine::ImageLoader* real_;
};

// Loading a picture reads its size alone; it is decoded when first drawn, at that size.
TEST_F(ImageTest, PicturesAreDecodedWhenFirstDrawn) {
    engine::ImageLoader* real = engine::UiSystem::Images();
    CountingLoader counting(real);
    engine::UiSystem::SetImages(&counting);
    struct Case {
        const char* path;
        engine::Vec2 size;
    };
    for (const Case& c : {Case{"Sprites/Items/coin", {64, 64}}, Case{"Icon/icon_256", {256, 256}}}) {
        SCOPED_TRACE(c.path);
        // Resetting the count for each picture lets the checks tell reading the size (no load)
        // from the first texture request (one load).
        counting.loads = 0;
        const auto sprite = engine::Sprite::Load(c.path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->size(), c.size);
        EXPECT_EQ(counting.loads, 0);
        const auto* texture = sprite->TextureFor(static_cast<int>(c.size.x), static_cast<int>(c.size.y));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, static_cast<int>(c.size.x));
        EXPECT_EQ(counting.loads, 1);
    }
    // Puts the real loader back while counting still exists; it is a local, and later loads would
    // otherwise go through a dangling pointer.
    engine::UiSystem::SetImages(real);
}

TEST_F(ImageTest, MissingOrBrokenPicturesLogOnceAndDrawNothing) {
    EXPECT_EQ(engine::Sprite::Load("Sprites/does_not_exist"), nullptr);
    // The second request fails like the first but must not log again, so a picture missing in
    // every frame would not flood the log.
    EXPECT_EQ(engine::Sprite::Load("Sprites/does_not_exist"), nullptr);
    EXPECT_EQ(LogsContaining("Sprite not found: Sprites/does_not_exist"), 1u);

    const auto dir = std::filesystem::path(::testing::TempDir()) / "bars-image-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "broken.png", std::ios::binary) << "not a png at all";
    std::ofstream(dir / "broken.svg", std::ios::binary) << "<svg nonsense";
    EXPECT_EQ(engine::Sprite::FromFile(dir / "broken.png"), nullptr);
    EXPECT_EQ(engine::Sprite::FromFile(dir / "broken.svg"), nullptr);
    EXPECT_EQ(LogsContaining("broken.png"), 1u);
    EXPECT_EQ(LogsContaining("broken.svg"), 1u);

    // Zero and negative sizes and scales: no geometry, no crash.
    for (engine::Vec2 size : {engine::Vec2{0, 0}, engine::Vec2{-10, 50}, engine::Vec2{50, 0}}) {
        Image* img = MakeImage(size.x, size.y, engine::Sprite::Load("Sprites/Items/coin"));
        EXPECT_TRUE(Draw(img).Vertices().empty());
    }
    Image* mirrored = MakeImage(50, 50, engine::Sprite::Load("Sprites/Items/coin"));
    // A negative scale only mirrors the image and leaves it an area to draw. A scale of zero takes
    // the area away, as a zero size does.
    mirrored->Rect().SetLocalScale({-1, 1});
    EXPECT_FALSE(Draw(mirrored).Vertices().empty()) << "a mirrored image still draws";
    mirrored->Rect().SetLocalScale({0, 1});
    EXPECT_TRUE(Draw(mirrored).Vertices().empty());
    // The images made above are still in the scene, so this puts the empty and the mirrored ones
    // through a whole frame as well.
    Frame();
}

TEST_F(ImageTest, SvgRastersFollowTheDrawnSizeWithinATolerance) {
    auto coin = engine::Sprite::Load("Sprites/Items/coin");
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->scalable());
    // A texture pointer holds until the next request (the cache may move), so keep copies.
    const auto* first = coin->TextureFor(48, 48);
    ASSERT_TRUE(first);
    const engine::Sprite::Texture a = *first;
    EXPECT_EQ(a.width, 48);
    EXPECT_EQ(coin->TextureFor(49, 49)->id, a.id) << "a pixel more reuses the raster";
    const engine::Sprite::Texture b = *coin->TextureFor(96, 96);
    EXPECT_NE(b.id, a.id);
    EXPECT_EQ(b.width, 96);
    // Asked for again and again, the near size gets a raster of its own.
    for (int i = 0; i < 10; ++i) coin->TextureFor(49, 49);
    const engine::Sprite::Texture settled = *coin->TextureFor(49, 49);
    EXPECT_NE(settled.id, a.id);
    EXPECT_EQ(settled.width, 49);
    // Both 48 and 49 are cached by now, and 47 takes the closer one.
    EXPECT_EQ(coin->TextureFor(47, 47)->id, a.id) << "a size in passing still takes a near raster";
    // Eight more sizes, 100 to 380, on top of 48, 49 and 96 are more than the cache may hold, so
    // older rasters have to go.
    for (int s = 100; s < 400; s += 40) coin->TextureFor(s, s);
    EXPECT_LE(coin->CachedRasters(), 6u) << "the cache keeps only a few sizes";
}

}  // namespace
