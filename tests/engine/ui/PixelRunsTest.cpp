/*
 * Checks PixelRuns, which answers questions about rectangles of a picture, against the same
 * picture held as plain pixels. The tests give both sides the same content, then compare what
 * Describe says with an answer worked out pixel by pixel. Updates are tested from a drawn picture
 * and from a blank one. The last test covers pictures too busy to be kept as runs, where little
 * more than opacity can still be told.
 */
#include "engine/ui/PixelRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {
using engine::PixelRuns;

// A picture kept as plain pixels, the oracle the runs are checked against.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Four bytes per pixel, all zero, so a new picture is fully transparent. The width is widened
    // before multiplying so that the product is not computed in int.
    Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint32_t At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        // The first byte goes lowest, so a colour reads as alpha, blue, green, red: 0xFF305080 has
        // alpha 255, blue 0x30, green 0x50 and red 0x80. Shifting gives the same value on any byte
        // order.
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
               std::uint32_t{p[3]} << 24;
    }
    void Set(int x, int y, std::uint32_t c) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(c >> (8 * i));
    }
    // Nothing is clipped here or in Set, so the rectangle must lie inside the picture.
    void FillRect(int x, int y, int w, int h, std::uint32_t c) {
        for (int r = y; r < y + h; ++r)
            for (int k = x; k < x + w; ++k) Set(k, r, c);
    }
};

// What Describe must say of a rectangle, worked out pixel by pixel.
void ExpectDescribes(const PixelRuns& runs, const Picture& pic, int x, int y, int w, int h) {
    SCOPED_TRACE(testing::Message() << "rect " << x << "," << y << " " << w << "x" << h);
    const PixelRuns::Region got = runs.Describe(x, y, w, h);
    // A fatal failure leaves only this helper; the calling test goes on to its next rectangle.
    ASSERT_TRUE(got.known);
    bool opaque = true, transparent = true, rowsAlike = true, columnsAlike = true;
    // The ink box starts inside out, so the first visible pixel sets all four edges. Edges are
    // relative to the rectangle and the far ones are exclusive. For the whole of Panel() the ink
    // spans x 3 to 37 and y 2 to 38, giving a box at (3, 2) of 34 by 36.
    int inkX0 = w, inkY0 = h, inkX1 = 0, inkY1 = 0;
    for (int r = y; r < y + h; ++r)
        for (int k = x; k < x + w; ++k) {
            const std::uint32_t c = pic.At(k, r);
            // Any alpha above zero counts as ink, so the translucent shadow belongs to the box.
            if ((c >> 24) != 0) {
                inkX0 = std::min(inkX0, k - x);
                inkY0 = std::min(inkY0, r - y);
                inkX1 = std::max(inkX1, k - x + 1);
                inkY1 = std::max(inkY1, r - y + 1);
            }
            opaque = opaque && (c >> 24) == 255;
            transparent = transparent && (c >> 24) == 0;
            // Rows are alike when each pixel equals the one in its column of the first row;
            // columns are compared with the first column in the same way. Both hold together only
            // for a single colour.
            rowsAlike = rowsAlike && c == pic.At(k, y);
            columnsAlike = columnsAlike && c == pic.At(x, r);
        }
    EXPECT_EQ(got.opaque, opaque);
    EXPECT_EQ(got.transparent, transparent);
    EXPECT_EQ(got.rowsAlike, rowsAlike);
    EXPECT_EQ(got.columnsAlike, columnsAlike);
    // Without ink the box above is still inside out and its width would be negative, so there is
    // nothing to compare.
    if (!transparent) {
        EXPECT_EQ(got.inkX, inkX0);
        EXPECT_EQ(got.inkY, inkY0);
        EXPECT_EQ(got.inkWidth, inkX1 - inkX0);
        EXPECT_EQ(got.inkHeight, inkY1 - inkY0);
    }
    // An empty band list is accepted for any rectangle; bands are checked only when they are
    // given.
    if (got.bands.empty()) return;
    ASSERT_TRUE(rowsAlike || columnsAlike) << "bands only for repeating regions";
    EXPECT_LE(got.bands.size(), PixelRuns::kMaxBands);
    // The bands tile the varying axis, each one colour all through.
    int next = 0;
    // Each band must begin where the last one ended, so gaps and overlaps both fail. Reading one
    // row or column is enough, since the others were found to be the same. When both are alike,
    // the bands run along x.
    for (const auto& b : got.bands) {
        EXPECT_EQ(b.offset, next);
        ASSERT_GT(b.length, 0);
        for (int i = b.offset; i < b.offset + b.length; ++i)
            EXPECT_EQ(rowsAlike ? pic.At(x + i, y) : pic.At(x, y + i), b.rgba);
        next = b.offset + b.length;
    }
    EXPECT_EQ(next, rowsAlike ? w : h);
}

// A nine-slice-like picture: transparent margin, a body with a lighter top and a
// translucent shadow below, a one-colour centre, and a few odd pixels in the corners.
Picture Panel() {
    // Later fills paint over earlier ones. The body takes rows 2 to 34 with its lighter top in
    // rows 2 to 5, the shadow rows 35 to 37, and the centre columns and rows 10 to 29.
    Picture p(40, 40);
    p.FillRect(3, 2, 34, 33, 0xFF305080);
    p.FillRect(3, 2, 34, 4, 0xFF6090C0);
    p.FillRect(3, 35, 34, 3, 0x50000000);
    p.FillRect(10, 10, 20, 20, 0xFF102030);
    // Two corner pixels with partial alpha keep the top edge from being one plain run.
    p.Set(3, 2, 0x80305080);
    p.Set(36, 2, 0x40305080);
    return p;
}

TEST(PixelRunsTest, DescribesRegionsAsThePixelsSay) {
    const Picture pic = Panel();
    PixelRuns runs;
    runs.Assign(pic.width, pic.height, pic.rgba.data());
    ASSERT_TRUE(runs.Kept());
    struct Case {
        int x, y, w, h;
    };
    // The slices and some rects across them.
    const Case cases[] = {{10, 10, 20, 20}, {0, 0, 40, 40}, {0, 10, 10, 20}, {10, 0, 20, 10},
                          {10, 30, 20, 10}, {0, 0, 2, 40},  {4, 3, 30, 2},   {3, 35, 34, 3},
                          {4, 20, 34, 1},   {0, 0, 1, 1},   {39, 39, 1, 1},  {3, 2, 1, 1},
                          {8, 8, 24, 24},   {20, 0, 1, 40}};
    for (const Case& c : cases) ExpectDescribes(runs, pic, c.x, c.y, c.w, c.h);

    const auto centre = runs.Describe(10, 10, 20, 20);
    EXPECT_TRUE(centre.Uniform());
    ASSERT_EQ(centre.bands.size(), 1u);
    EXPECT_EQ(centre.bands[0].rgba, 0xFF102030u);
    EXPECT_TRUE(runs.Describe(0, 0, 2, 40).transparent);
    // The bottom edge: rows of one colour each, top down: body, shadow, margin.
    const auto bottom = runs.Describe(12, 30, 16, 10);
    // The rectangle covers rows 30 to 39: five of body, three of shadow and two of margin, so the
    // second band starts at offset 5.
    ASSERT_EQ(bottom.bands.size(), 3u);
    EXPECT_EQ(bottom.bands[1].offset, 5);
    EXPECT_EQ(bottom.bands[1].rgba, 0x50000000u);
    // Outside the picture nothing is known.
    EXPECT_FALSE(runs.Describe(30, 30, 11, 5).known);
    // The rectangle above ends at x 41, one column too far, and this one starts one too early.
    // Sticking out by a single pixel is enough to be unknown.
    EXPECT_FALSE(runs.Describe(-1, 0, 5, 5).known);
}

// From a picture, and from a blank page made without pixels (as a glyph atlas starts).
class PixelRunsUpdateTest : public testing::TestWithParam<bool> {};

TEST_P(PixelRunsUpdateTest, UpdatesKeepEveryAnswerRight) {
    const bool blank = GetParam();
    Picture pic = blank ? Picture(40, 40) : Panel();
    PixelRuns runs;
    if (blank)
        runs.AssignTransparent(pic.width, pic.height);
    else
        runs.Assign(pic.width, pic.height, pic.rgba.data());
    ExpectDescribes(runs, pic, 0, 0, pic.width, pic.height);
    // The fixed seed repeats the same patches on every run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const std::uint32_t colours[] = {0xFF102030, 0xFF305080, 0x00000000, 0x80FFFFFF, 0xFF000000};
    for (int round = 0; round < 60; ++round) {
        // A patch of one colour, possibly sticking out of the picture.
        const int w = pick(1, 12), h = pick(1, 12), x = pick(-4, 36), y = pick(-4, 36);
        const std::uint32_t c = colours[pick(0, 4)];
        Picture patch(w, h);
        patch.FillRect(0, 0, w, h, c);
        // The runs get the whole patch with its unclipped position and must cut it themselves,
        // keeping the right patch pixels for the part inside.
        runs.Update(x, y, w, h, patch.rgba.data());
        // The plain picture has no bounds checks, so the patch is cut by hand: one at x -4 and 6
        // wide touches columns 0 and 1 only.
        for (int r = std::max(0, y); r < std::min(pic.height, y + h); ++r)
            for (int k = std::max(0, x); k < std::min(pic.width, x + w); ++k) pic.Set(k, r, c);
        for (int probe = 0; probe < 5; ++probe) {
            // The size is picked first and limits the position, so a probe stays inside the
            // picture and must always be known.
            const int pw = pick(1, 40), ph = pick(1, 40);
            ExpectDescribes(runs, pic, pick(0, 40 - pw), pick(0, 40 - ph), pw, ph);
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Starts, PixelRunsUpdateTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Blank" : "Panel"; });

TEST(PixelRunsTest, BusyPicturesOnlyKeepWhetherTheyAreOpaque) {
    Picture pic(64, 64);
    std::mt19937 random(3);
    // Random colours with alpha forced to 255: neighbours hardly ever match, so runs would save
    // nothing, yet the picture is opaque.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pic.Set(x, y, 0xFF000000u | (random() & 0xFFFFFF));
    PixelRuns runs;
    runs.Assign(64, 64, pic.rgba.data());
    EXPECT_FALSE(runs.Kept());
    EXPECT_EQ(runs.RunCount(), 0u);
    auto region = runs.Describe(5, 5, 20, 20);
    EXPECT_FALSE(region.known);
    EXPECT_TRUE(region.opaque);

    Picture hole(2, 2);  // transparent pixels: no longer opaque, and it stays so
    runs.Update(30, 30, 2, 2, hole.rgba.data());
    // The queried corner was not touched by the update: once runs are dropped, opacity is one
    // answer for the whole picture.
    EXPECT_FALSE(runs.Describe(0, 0, 4, 4).opaque);

    // Becoming busy part way through an update: the rows not yet encoded count too.
    PixelRuns flat;
    Picture plain(64, 64);
    plain.FillRect(0, 0, 64, 64, 0xFF336699);
    flat.Assign(64, 64, plain.rgba.data());
    EXPECT_TRUE(flat.Kept());
    Picture noisy = pic;
    // The only transparent pixel sits in the last row, so an update that stopped looking once the
    // picture became too busy would miss it.
    noisy.Set(10, 63, 0x00000000);
    flat.Update(0, 0, 64, 64, noisy.rgba.data());
    EXPECT_FALSE(flat.Kept());
    EXPECT_FALSE(flat.Describe(0, 0, 64, 64).opaque);

    PixelRuns unknown;
    unknown.Forget(8, 8);  // a texture made without pixels
    EXPECT_FALSE(unknown.Describe(0, 0, 8, 8).known);
    EXPECT_FALSE(unknown.Describe(0, 0, 8, 8).opaque);
    Picture part(4, 4);
    part.FillRect(0, 0, 4, 4, 0xFF000000);
    unknown.Update(0, 0, 4, 4, part.rgba.data());
    // Even the rectangle just written stays unknown, because it is the picture as a whole that is
    // known or not.
    EXPECT_FALSE(unknown.Describe(0, 0, 4, 4).known) << "a part does not make the rest known";
    Picture whole(8, 8);
    whole.FillRect(0, 0, 8, 8, 0xFF000000);
    // An update that covers the whole picture leaves no unknown pixel, so runs can be kept from
    // here on.
    unknown.Update(0, 0, 8, 8, whole.rgba.data());
    EXPECT_TRUE(unknown.Describe(0, 0, 8, 8).Uniform());
}

}  // namespace
