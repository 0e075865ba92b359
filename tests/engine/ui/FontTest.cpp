// A font keeps the metrics of a bounded number of sizes: best fit and scaled text may ask
// for any size, and a long run must not keep every one of them.
#include <gtest/gtest.h>

#include "RenderTestKit.h"

namespace {

class FontTest : public rendertest::RenderTest {};

TEST_F(FontTest, ManySizesKeepTheCacheBoundedAndTheMetricsRight) {
    engine::Font& font = *engine::Font::Default();
    const engine::GlyphMetrics first = *font.Glyph(engine::FontStyle::Bold, 24, U'W');
    const engine::FaceMetrics firstFace = font.Metrics(engine::FontStyle::Bold, 24);
    for (int round = 0; round < 3; ++round)
        for (int size = 6; size <= 160; ++size)
            for (const auto style : {engine::FontStyle::Normal, engine::FontStyle::Bold}) {
                ASSERT_NE(font.Glyph(style, size, U'W'), nullptr);
                ASSERT_LE(font.CachedSizeCount(), engine::Font::kMaxSizes);
            }
    // A size forgotten long ago is measured again, the same.
    const engine::GlyphMetrics again = *font.Glyph(engine::FontStyle::Bold, 24, U'W');
    EXPECT_EQ(again.advance, first.advance);
    EXPECT_EQ(again.minX, first.minX);
    EXPECT_EQ(again.maxY, first.maxY);
    EXPECT_EQ(font.Metrics(engine::FontStyle::Bold, 24).lineSkip, firstFace.lineSkip);
    EXPECT_GT(again.advance, 0);
}

}  // namespace
