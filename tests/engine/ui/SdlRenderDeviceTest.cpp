/*
 * Draws one list of quads twice, through the device onto one surface and as plain SDL copies and
 * fills onto another, and demands equal colours at each pixel. SetUp uploads the generated
 * pictures to both renderers, so that pictures, ids and references share one index, and DrawBoth
 * picks from all three by a quad's texture number. A test that changes a texture must therefore
 * change the device's and the reference at that index, or the comparison loses its meaning. The
 * plain side repeats the device's snapping of edges to whole pixels, so any difference left comes
 * from how the pixels were drawn.
 */
#include "backend/sdl/SdlRenderDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "backend/sdl/PixelQuadKit.h"
#include "engine/ui/DrawList.h"

namespace {
using engine::DrawList;

constexpr int kWidth = 320, kHeight = 240;

// Rows run from the top, four bytes a pixel in the order R, G, B, A without padding; a new picture
// is all zeros, so wholly transparent.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    // Takes a packed 0xAARRGGBB and stores it as RGBA bytes: 0x48000000 becomes 0, 0, 0, 0x48. The
    // coordinates are not checked and must lie inside the picture.
    void Set(int x, int y, std::uint32_t argb) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = static_cast<std::uint8_t>(argb >> 16);
        p[1] = static_cast<std::uint8_t>(argb >> 8);
        p[2] = static_cast<std::uint8_t>(argb);
        p[3] = static_cast<std::uint8_t>(argb >> 24);
    }
    // Replaces the pixels, alpha included, instead of blending over them.
    void FillRect(int x, int y, int w, int h, std::uint32_t argb) {
        for (int r = y; r < y + h; ++r)
            for (int k = x; k < x + w; ++k) Set(k, r, argb);
    }
};

// What the game's sprites look like to the renderer: a sliced button (transparent margin,
// rounded anti-aliased corners, a light top, a translucent shadow, a one-colour middle), a
// vertical gradient, translucent and opaque noise, and nothing at all.
std::vector<Picture> Pictures() {
    // The tests use these positions as numbers: 0 is the button, 3 the opaque noise and the last
    // the empty picture, so a new picture must not shift them.
    std::vector<Picture> out;
    Picture button(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Distance outside a rounded rect (4..43 x 4..39, radius 10), for the edge's alpha.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, 14.0f, 34.0f);
            // (cx, cy) is the point of the inner rect 14..34 x 14..30 nearest to the pixel's
            // centre; the distance to it less the radius is negative inside the shape.
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, 14.0f, 30.0f);
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) - 10;
            // Coverage falls from one to zero across one pixel at the edge. Pixel (6, 7) has its
            // centre 9.925 from (14, 14), so d is -0.075, cover 0.575 and alpha 147. The straight
            // sides meet pixel borders and stay hard: d is -0.5 at x = 4 and 0.5 at x = 3.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const std::uint32_t a = static_cast<std::uint32_t>(std::lround(cover * 255));
            button.Set(x, y, a << 24 | (y < 9 ? 0xF0F0F0u : 0xC8C8C8u));
        }
    // The shape ends at row 39, so this overwrites only pixels that are still transparent.
    button.FillRect(8, 40, 32, 4, 0x48000000);
    out.push_back(button);
    Picture gradient(32, 32);
    // The green steps by 7 a row and ends at 217, within its byte.
    for (int y = 0; y < 32; ++y)
        gradient.FillRect(0, y, 32, 1, 0xFF000000u | static_cast<std::uint32_t>(y * 7) << 8 | 0x40);
    out.push_back(gradient);
    // A fixed seed gives the same noise on each run.
    std::mt19937 random(11);
    Picture noise(40, 40), solidNoise(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            noise.Set(x, y, static_cast<std::uint32_t>(random()));
            // The OR forces alpha to 255 whatever the random top byte holds.
            solidNoise.Set(x, y, 0xFF000000u | static_cast<std::uint32_t>(random()));
        }
    out.push_back(noise);
    out.push_back(solidNoise);
    out.push_back(Picture(16, 16));
    return out;
}

// A software renderer on its own surface.
struct Target {
    // Declared before the renderer because members are initialised in this order and the renderer
    // needs the surface; the destructor frees them the other way round.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The pitch is in bytes, hence the division by 4. Row 0 is the top and the value is
    // 0xAARRGGBB; drawing still queued in the renderer does not show here.
    std::uint32_t At(int x, int y) const {
        return static_cast<const std::uint32_t*>(
            surface->pixels)[static_cast<std::size_t>(y) * surface->pitch / 4 + x];
    }
};

using pixelquad::Quad;

class SdlRenderDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        pictures = Pictures();
        device = std::make_unique<backend::SdlRenderDevice>(drawn.renderer);
        // DrawBoth relies on one canvas unit being one pixel, with only the y axis turned over.
        engine::CanvasTransform t;
        t.pixelWidth = kWidth;
        t.pixelHeight = kHeight;
        device->SetCanvasTransform(t);
        for (const Picture& p : pictures) {
            ids.push_back(device->CreateTexture(p.width, p.height, p.rgba.data(), true));
            SDL_Texture* tex = SDL_CreateTexture(plain.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, p.width, p.height);
            // ARGB8888 is a packed 32-bit value, so the bytes are regrouped: R, G, B, A of 1, 2,
            // 3, 4 becomes 0x04010203.
            std::vector<std::uint32_t> argb(static_cast<std::size_t>(p.width) * p.height);
            for (std::size_t i = 0; i < argb.size(); ++i)
                argb[i] = std::uint32_t{p.rgba[i * 4 + 3]} << 24 | std::uint32_t{p.rgba[i * 4]} << 16 |
                          std::uint32_t{p.rgba[i * 4 + 1]} << 8 | p.rgba[i * 4 + 2];
            SDL_UpdateTexture(tex, nullptr, argb.data(), p.width * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            references.push_back(tex);
        }
    }
    // Runs before the members are destroyed, so the textures go while their renderer still exists.
    void TearDown() override {
        for (SDL_Texture* t : references) SDL_DestroyTexture(t);
    }

    // Draws the quads through the device, and each as one plain SDL copy or fill of the
    // pixel rect the device places it on; returns the pixels that differ.
    int DrawBoth(const std::vector<Quad>& quads, engine::Color background) {
        DrawList list;
        for (const Quad& q : quads) {
            const bool textured = q.texture >= 0;
            // A fill has a negative texture number; picture 0 stands in to keep the lookup in
            // range, and the list gets texture id 0.
            const Picture& p = pictures[static_cast<std::size_t>(textured ? q.texture : 0)];
            pixelquad::Add(list, q, textured ? ids[static_cast<std::size_t>(q.texture)] : 0,
                           {p.width, p.height}, kHeight);
        }
        device->Clear(background, engine::Color::Black());
        device->Draw(list);
        engine::Bitmap ignored;
        // The bitmap goes unused. The call stands where the plain side has its flush, before At
        // reads the surface directly.
        device->ReadPixels(ignored);

        const SDL_Color bg{static_cast<Uint8>(std::lround(background.r * 255)),
                           static_cast<Uint8>(std::lround(background.g * 255)),
                           static_cast<Uint8>(std::lround(background.b * 255)), 255};
        // The clip of an earlier call's last quad would otherwise still be set on this renderer.
        SDL_RenderSetClipRect(plain.renderer, nullptr);
        SDL_SetRenderDrawBlendMode(plain.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(plain.renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(plain.renderer);
        for (const Quad& q : quads) {
            // The pixel rect as the device sees it after the round trip through canvas units.
            const float yTop = static_cast<float>(kHeight) - q.dst.y, yBottom = yTop - q.dst.h;
            // Subtracting from the height twice can lose low bits of a float, so the same
            // arithmetic is repeated here; an edge near half a pixel might otherwise snap the
            // other way.
            const float top = static_cast<float>(kHeight) - yTop,
                        bottom = static_cast<float>(kHeight) - yBottom;
            // Each edge snapped to the nearest whole pixel, as the device places rects.
            const int l = static_cast<int>(std::lround(q.dst.x)), t = static_cast<int>(std::lround(top));
            // The size is the difference of the snapped edges, not a rounded size: x 10.4 and
            // width 10.2 give edges 10 and 21, so 11 pixels. Quads that share an edge thus meet
            // without a gap.
            SDL_Rect dst{l, t, static_cast<int>(std::lround(q.dst.x + q.dst.w)) - l,
                         static_cast<int>(std::lround(bottom)) - t};
            // Set for each quad, as null turns off the clip left by the one before.
            SDL_RenderSetClipRect(plain.renderer, q.clipped ? &q.clip : nullptr);
            if (q.texture < 0) {
                // A fill thinner than a pixel still draws one pixel, while a textured quad that
                // snaps to nothing is left out below.
                dst.w = std::max(dst.w, 1);
                dst.h = std::max(dst.h, 1);
                SDL_SetRenderDrawBlendMode(plain.renderer,
                                           q.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(plain.renderer, q.colour.r, q.colour.g, q.colour.b, q.colour.a);
                SDL_RenderFillRect(plain.renderer, &dst);
            } else if (dst.w > 0 && dst.h > 0) {
                SDL_Texture* tex = references[static_cast<std::size_t>(q.texture)];
                // The tint and alpha stay on the texture between copies, so each quad sets both.
                SDL_SetTextureColorMod(tex, q.colour.r, q.colour.g, q.colour.b);
                SDL_SetTextureAlphaMod(tex, q.colour.a);
                SDL_RenderCopy(plain.renderer, tex, &q.src, &dst);
            }
        }
        // SDL may batch its commands; the surface is complete only after the flush.
        SDL_RenderFlush(plain.renderer);
        int differing = 0;
        // Alpha is masked off, so only the visible colour counts, and a pixel counts once however
        // many channels differ.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                differing += (drawn.At(x, y) & 0xFFFFFF) != (plain.At(x, y) & 0xFFFFFF);
        return differing;
    }

    // The order matters: members are destroyed in reverse, so the device goes before the renderer
    // it draws with.
    Target drawn, plain;
    std::vector<Picture> pictures;
    std::unique_ptr<backend::SdlRenderDevice> device;
    std::vector<engine::TextureId> ids;
    std::vector<SDL_Texture*> references;
};

TEST_F(SdlRenderDeviceTest, ShortcutsDrawTheSamePixelsAsPlainCopies) {
    std::mt19937 random(5);
    // The engine's sequence is fixed by the seed, but the distribution's mapping depends on the
    // standard library, so the exact quads may differ between toolchains.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const SDL_Color tints[] = {{255, 255, 255, 255}, {81, 162, 255, 255}, {255, 214, 39, 255},
                               {255, 255, 255, 128}, {32, 217, 142, 200}, {255, 255, 255, 1}};
    std::vector<Quad> quads;
    // An opaque backdrop of noise, so blending shows.
    quads.push_back({3, {0, 0, 40, 40}, {0, 0, kWidth, kHeight}});
    // The button's nine slices at several sizes and tints, like a sliced image.
    const int xs[4] = {0, 14, 34, 48}, ys[4] = {0, 14, 34, 48};
    for (int k = 0; k < 12; ++k) {
        const float w = static_cast<float>(pick(30, 140)), h = static_cast<float>(pick(30, 120));
        const float x = static_cast<float>(pick(-20, kWidth - 20)),
                    y = static_cast<float>(pick(-20, kHeight - 20));
        // The corners keep their 14 pixels and the middle takes the rest, at least 2 pixels at the
        // smallest size of 30.
        const float dx[4] = {x, x + 14, x + w - 14, x + w}, dy[4] = {y, y + 14, y + h - 14, y + h};
        const SDL_Color tint = tints[k % 6];
        const bool clipped = k % 4 == 3;
        const SDL_Rect clip{pick(0, 100), pick(0, 80), pick(60, 200), pick(60, 150)};
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix)
                quads.push_back({0,
                                 {xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]},
                                 {dx[ix], dy[iy], dx[ix + 1] - dx[ix], dy[iy + 1] - dy[iy]},
                                 tint,
                                 clipped,
                                 clip});
    }
    // Any picture, any part of it, one to one, stretched, at fractions of a pixel, clipped.
    for (int k = 0; k < 160; ++k) {
        Quad q;
        q.texture = pick(0, static_cast<int>(pictures.size()) - 1);
        const Picture& p = pictures[static_cast<std::size_t>(q.texture)];
        // The size is picked before the offset, so the part always lies inside the picture.
        q.src.w = pick(1, p.width);
        q.src.h = pick(1, p.height);
        q.src.x = pick(0, p.width - q.src.w);
        q.src.y = pick(0, p.height - q.src.h);
        // Two bits: 1 frees the width, 2 the height. So 0 is one to one, 3 changes both, and the
        // picked size may also shrink the part.
        const int stretch = pick(0, 3);
        q.dst.w = static_cast<float>(stretch & 1 ? pick(1, 200) : q.src.w);
        q.dst.h = static_cast<float>(stretch & 2 ? pick(1, 150) : q.src.h);
        // The 0.4 snaps back to the whole pixel and the 0.7 below moves on to the next, so both
        // directions of rounding occur.
        q.dst.x = static_cast<float>(pick(-30, kWidth)) + (k % 3 == 0 ? 0.4f : 0.0f);
        q.dst.y = static_cast<float>(pick(-30, kHeight)) + (k % 5 == 0 ? 0.7f : 0.0f);
        q.colour = tints[pick(0, 5)];
        q.clipped = pick(0, 3) == 0;
        q.clip = {pick(0, 200), pick(0, 150), pick(10, 200), pick(10, 150)};
        quads.push_back(q);
    }
    // Plain colours: opaque and translucent, wide and narrow, and nothing.
    for (int k = 0; k < 20; ++k) {
        Quad q;
        q.dst = {static_cast<float>(pick(-10, 300)), static_cast<float>(pick(-10, 220)),
                 static_cast<float>(pick(1, 250)), static_cast<float>(pick(1, 80))};
        q.colour = {static_cast<Uint8>(pick(0, 255)), 40, 90,
                    static_cast<Uint8>(k % 3 == 0   ? 255
                                       : k % 3 == 1 ? 128
                                                    : 0)};
        quads.push_back(q);
    }
    const engine::Color background = engine::Color::FromBytes(0x0F, 0x22, 0x33);
    EXPECT_EQ(DrawBoth(quads, background), 0);
    // The shortcuts were taken (the comparison above would pass without them too).
    EXPECT_GT(device->LastCounts().fills, 40);
    EXPECT_GT(device->LastCounts().skipped, 20);

    // A first quad covering the canvas opaquely replaces the clear; a translucent one does not.
    std::vector<Quad> covered{{-1, {}, {0, 0, kWidth, kHeight}, {200, 30, 30, 255}}};
    // Leaves out the opaque backdrop, which would hide the first quad, and takes the next 39: four
    // whole buttons and three slices of a fifth.
    covered.insert(covered.end(), quads.begin() + 1, quads.begin() + 40);
    EXPECT_EQ(DrawBoth(covered, background), 0);
    // With alpha 90 the background shows through, so leaving out the clear would let the previous
    // drawing's pixels through.
    covered.front().colour.a = 90;
    EXPECT_EQ(DrawBoth(covered, background), 0);
}

TEST_F(SdlRenderDeviceTest, UpdatedTexturesAreDescribedAfresh) {
    // The button's middle is one colour and draws as a fill; paint noise into it and the
    // same copy must show the noise.
    const SDL_Rect middle{14, 14, 20, 20};
    std::vector<Quad> quads{{3, {0, 0, 40, 40}, {0, 0, kWidth, kHeight}}, {0, middle, {50, 50, 100, 100}}};
    // Drawn once before the update, so the device has already handled the texture while its middle
    // was one colour.
    EXPECT_EQ(DrawBoth(quads, engine::Color::Black()), 0);
    Picture patch(6, 6);
    std::mt19937 random(2);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) patch.Set(x, y, 0xFF000000u | (random() & 0xFFFFFF));
    // The patch covers 20..25 both ways, inside the middle's 14..33, so that part is no longer one
    // colour.
    device->UpdateTexture(ids[0], 20, 20, 6, 6, patch.rgba.data());
    std::vector<std::uint32_t> argb(36);
    for (std::size_t i = 0; i < 36; ++i)
        argb[i] = 0xFF000000u | std::uint32_t{patch.rgba[i * 4]} << 16 |
                  std::uint32_t{patch.rgba[i * 4 + 1]} << 8 | patch.rgba[i * 4 + 2];
    const SDL_Rect r{20, 20, 6, 6};
    SDL_UpdateTexture(references[0], &r, argb.data(), 6 * 4);
    EXPECT_EQ(DrawBoth(quads, engine::Color::Black()), 0);
}

TEST_F(SdlRenderDeviceTest, ClearTexturesStartTransparent) {
    // SDL makes a software texture's pixels zero; copied without blending, it shows them.
    SDL_Texture* raw =
        SDL_CreateTexture(plain.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    // Red first, so that zeros found afterwards must have come from the copy.
    SDL_SetRenderDrawColor(plain.renderer, 200, 30, 30, 255);
    SDL_RenderClear(plain.renderer);
    // Without blending the alpha is copied too; blended, transparent pixels would leave the red
    // standing.
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(plain.renderer, raw, nullptr, nullptr);
    SDL_RenderFlush(plain.renderer);
    SDL_DestroyTexture(raw);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(plain.At(x, y), 0u) << x << "," << y;

    // The device's blank texture, then with a patch of the button painted in, draws as a
    // plain texture of zeros given the same patch.
    const std::size_t blank = pictures.size() - 1;  // the 16 x 16 picture of nothing
    // Only the device's side changes; the reference at this index is still the uploaded picture of
    // zeros.
    ids[blank] = device->CreateClearTexture(16, 16, true);
    std::vector<Quad> quads{{-1, {}, {0, 0, kWidth, kHeight}, {40, 90, 160, 255}},
                            {static_cast<int>(blank), {0, 0, 16, 16}, {10, 10, 64, 64}},
                            {static_cast<int>(blank), {2, 3, 9, 7}, {100, 40, 9, 7}}};
    EXPECT_EQ(DrawBoth(quads, engine::Color::Black()), 0);
    const Picture& button = pictures[0];
    Picture patch(8, 8);
    // Copies the button's block from (4, 4), its rounded corner, so the patch holds empty, partly
    // covered and opaque pixels.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            std::copy_n(&button.rgba[(static_cast<std::size_t>(y + 4) * button.width + x + 4) * 4], 4,
                        &patch.rgba[(static_cast<std::size_t>(y) * 8 + x) * 4]);
    device->UpdateTexture(ids[blank], 3, 5, 8, 8, patch.rgba.data());
    // The alpha is carried over here, since this patch is not opaque throughout.
    std::vector<std::uint32_t> argb(64);
    for (std::size_t i = 0; i < 64; ++i)
        argb[i] = std::uint32_t{patch.rgba[i * 4 + 3]} << 24 | std::uint32_t{patch.rgba[i * 4]} << 16 |
                  std::uint32_t{patch.rgba[i * 4 + 1]} << 8 | patch.rgba[i * 4 + 2];
    const SDL_Rect r{3, 5, 8, 8};
    SDL_UpdateTexture(references[blank], &r, argb.data(), 8 * 4);
    EXPECT_EQ(DrawBoth(quads, engine::Color::Black()), 0);
}

}  // namespace
