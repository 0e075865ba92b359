/*
 * Checks that redrawing only the damaged rectangles of a frame gives the same pixels as drawing
 * that frame whole. Random quads become a draw list, the list is described as items, and the items
 * of two successive frames are compared to find the damage. The device then draws once in parts
 * and once whole onto the same software surface, and the two read-backs must match. The order
 * matters: the earlier frame has to be described and drawn before anything in it changes.
 */
#include "backend/sdl/FrameDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "backend/sdl/PixelQuadKit.h"
#include "backend/sdl/SdlRenderDevice.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RenderTestKit.h"

namespace {
using backend::FrameDamage;
using engine::DrawList;

constexpr int kWidth = 320, kHeight = 240;

using pixelquad::Quad;

class FrameDamageTest : public testing::Test {
protected:
    void SetUp() override {
        device = std::make_unique<backend::SdlRenderDevice>(renderer);
        engine::CanvasTransform t;
        t.pixelWidth = kWidth;
        t.pixelHeight = kHeight;
        device->SetCanvasTransform(t);
        // What the sprites look like to the renderer: opaque and translucent noise, a
        // vertical gradient, and a button (transparent margin, one-colour middle).
        std::mt19937 random(3);
        // Gives textures of 24 x 40, 32 x 36, 40 x 32 and 48 x 28 pixels, in that order; the three
        // vectors filled below share the index k, which is also the number a Quad uses for its
        // texture.
        for (int k = 0; k < 4; ++k) {
            const int w = 24 + 8 * k, h = 40 - 4 * k;
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                    const std::uint32_t r = random();
                    const bool margin = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
                    // The gradient stays within a byte: texture 2 is 32 rows high, so its last row
                    // gives 31 * 6 = 186.
                    p[0] = static_cast<std::uint8_t>(k == 2 ? y * 6 : k == 3 ? 200 : r);
                    p[1] = static_cast<std::uint8_t>(k >= 2 ? 90 : r >> 8);
                    p[2] = static_cast<std::uint8_t>(k >= 2 ? 40 : r >> 16);
                    p[3] = static_cast<std::uint8_t>(k == 1 ? r >> 24 : k == 3 && margin ? 0 : 255);
                }
            sizes.push_back({w, h});
            pixels.push_back(rgba);
            ids.push_back(device->CreateTexture(w, h, rgba.data(), true));
        }
    }
    void TearDown() override {
        // The device was built on the renderer, and the renderer draws into the surface, so they
        // are released in the reverse of the order they were made.
        device.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    DrawList List(const std::vector<Quad>& quads) const {
        DrawList list;
        for (const Quad& q : quads) {
            const bool textured = q.texture >= 0;
            // An untextured quad has texture -1, which must not become an index; 0 merely stands
            // in and is not used to look anything up.
            const auto k = static_cast<std::size_t>(textured ? q.texture : 0);
            pixelquad::Add(list, q, textured ? ids[k] : 0, textured ? sizes[k] : SDL_Point{}, kHeight);
        }
        return list;
    }
    // Describes textures as the device reports them at the moment of the call, so a frame's items
    // must be taken before UpdateTexture changes those textures.
    std::vector<FrameDamage::Item> Items(const DrawList& list) {
        std::vector<FrameDamage::Item> items;
        describer.Describe(
            list, device->GetCanvasTransform(), [this](engine::TextureId id) { return device->Info(id); },
            items);
        return items;
    }
    engine::Bitmap Pixels() {
        engine::Bitmap b;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(device->ReadPixels(b));
        return b;
    }
    void DrawWhole(const DrawList& list) {
        device->Clear(kBackground, engine::Color::Black());
        device->Draw(list);
    }
    // Over the frame of `beforeItems` on the target, draws only the damage of `after`; the
    // pixels must be those of `after` drawn whole. Returns the damaged area (-1 when it
    // was not drawn in parts).
    long long Check(const std::vector<FrameDamage::Item>& beforeItems, const DrawList& after,
                    const std::string& what) {
        std::vector<SDL_Rect> rects = FrameDamage::Compare(beforeItems, Items(after));
        EXPECT_LE(rects.size(), FrameDamage::kMaxRects) << what;
        device->Clear(kBackground, engine::Color::Black());
        // Stretches that cut one another may grow the rects more often than the device
        // tries; the frame is then drawn whole, which is no fault.
        if (!device->DrawParts(after, rects, std::numeric_limits<long long>::max())) return -1;
        // Must be read before DrawWhole, which clears and overwrites the same target.
        const engine::Bitmap parts = Pixels();
        DrawWhole(after);
        const engine::Bitmap whole = Pixels();
        EXPECT_EQ(rendertest::Differing(parts, whole), 0) << what;
        return FrameDamage::Area(rects);
    }

    static constexpr engine::Color kBackground = engine::Color::FromBytes(0x0F, 0x22, 0x33);
    // Members are initialised in the order they are declared, so the surface has to stay above the
    // renderer made from it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<backend::SdlRenderDevice> device;
    FrameDamage describer;
    std::vector<SDL_Point> sizes;
    std::vector<std::vector<std::uint8_t>> pixels;
    std::vector<engine::TextureId> ids;
};

// Plays 40 rounds of random frames from a fixed seed, so a failing round comes back the same on
// every run with the same standard library.
TEST_F(FrameDamageTest, DamagedRectsDrawTheWholeFramesPixels) {
    std::mt19937 random(7);
    // Both bounds are included, so pick(0, 3) can index all four tints.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const SDL_Color tints[] = {
        {255, 255, 255, 255}, {81, 162, 255, 255}, {255, 255, 255, 128}, {32, 217, 142, 200}};
    auto randomQuad = [&] {
        Quad q;
        // One value in five is -1, a plain coloured quad without a texture.
        q.texture = pick(-1, static_cast<int>(ids.size()) - 1);
        if (q.texture >= 0) {
            const SDL_Point size = sizes[static_cast<std::size_t>(q.texture)];
            q.src.w = pick(1, size.x);
            q.src.h = pick(1, size.y);
            // The size is chosen first, so the offset can be limited to keep the source rect
            // inside the texture: a width of 10 from 24 allows x from 0 to 14.
            q.src.x = pick(0, size.x - q.src.w);
            q.src.y = pick(0, size.y - q.src.h);
        }
        // One to one, stretched (a stretch cut by a damaged rect must be drawn whole), turned.
        const int shape = pick(0, 5);
        // Shape 1 stretches both sides, 2 only the width and 3 only the height; 0, 4 and 5 keep a
        // textured quad at its source size. Shape 4 then adds a fraction of a pixel to x, and 5 a
        // turn of 1/40 to 60/40.
        q.dst.w = static_cast<float>(shape == 1 || shape == 2 ? pick(4, 110)
                                     : q.texture >= 0         ? q.src.w
                                                              : pick(2, 90));
        q.dst.h = static_cast<float>(shape == 1 || shape == 3 ? pick(4, 90)
                                     : q.texture >= 0         ? q.src.h
                                                              : pick(2, 70));
        // Positions start up to 20 pixels outside the left and top edges and may run past the
        // right and bottom ones, so damage at the target's borders is covered too.
        q.dst.x = static_cast<float>(pick(-20, kWidth - 10)) + (shape == 4 ? 0.3f : 0.0f);
        q.dst.y = static_cast<float>(pick(-20, kHeight - 10));
        q.turn = shape == 5 ? static_cast<float>(pick(1, 60)) / 40.0f : 0.0f;
        q.colour = tints[pick(0, 3)];
        q.clipped = pick(0, 4) == 0;
        q.clip = {pick(0, 200), pick(0, 150), pick(20, 200), pick(20, 150)};
        return q;
    };
    long long parts = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<Quad> before;
        for (int k = 0; k < 50; ++k) before.push_back(randomQuad());
        const DrawList beforeList = List(before);
        const std::vector<FrameDamage::Item> beforeItems = Items(beforeList);
        DrawWhole(beforeList);
        // A few changes of the kinds a frame has: moves (whole pixels and fractions),
        // recolours, items gone and come, and a texture whose pixels change.
        std::vector<Quad> after = before;
        const int changes = pick(1, 4);
        for (int c = 0; c < changes; ++c) {
            // The list cannot run empty: it starts with 50 quads and loses at most one in each of
            // at most four changes, so the upper bound is never negative.
            const std::size_t k = static_cast<std::size_t>(pick(0, static_cast<int>(after.size()) - 1));
            switch (pick(0, 4)) {
                case 0:
                    after[k].dst.x += static_cast<float>(pick(-40, 40));
                    // The extra half pixel puts the quad off the whole-pixel grid vertically,
                    // while x moves by whole pixels.
                    after[k].dst.y += static_cast<float>(pick(-40, 40)) + 0.5f;
                    break;
                case 1:
                    after[k].colour = tints[pick(0, 3)];
                    after[k].colour.a = static_cast<Uint8>(pick(1, 255));
                    break;
                case 2:
                    after.erase(after.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                case 3:
                    after.insert(after.begin() + static_cast<std::ptrdiff_t>(k), randomQuad());
                    break;
                default: {
                    // A 4 x 4 block of one byte value in all four channels, written at (4, 4);
                    // even the smallest sides, 24 wide and 28 high, have room for it.
                    std::vector<std::uint8_t> patch(4 * 4 * 4, static_cast<std::uint8_t>(pick(0, 255)));
                    device->UpdateTexture(ids[static_cast<std::size_t>(pick(0, 3))], 4, 4, 4, 4,
                                          patch.data());
                    break;
                }
            }
        }
        const long long area = Check(beforeItems, List(after), "round " + std::to_string(round));
        // Counts rounds drawn in parts whose damage is under a quarter of the target, 320 * 240 /
        // 4 = 19200 pixels; a result of -1 is left out.
        if (area >= 0 && area < kWidth * kHeight / 4) ++parts;
        // Puts the original pixels back, so patches do not pile up and wear away the noise,
        // gradient and transparent margin that later rounds rely on.
        for (std::size_t t = 0; t < ids.size(); ++t)
            device->UpdateTexture(ids[t], 0, 0, sizes[t].x, sizes[t].y, pixels[t].data());
    }
    // Many rounds damaged a small part of the target, so the comparison tested something.
    EXPECT_GE(parts, 12);
}

}  // namespace
