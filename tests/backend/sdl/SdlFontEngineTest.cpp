// The SDL font engine keeps a bounded number of faces open (a CJK face holds megabytes a
// size): switching sizes many times closes the least recently used ones, and their ids
// keep working, reopened on demand.
#include "backend/sdl/SdlFontEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

const std::filesystem::path kFont = std::filesystem::path(BARS_RESOURCE_DIR) / "Fonts/DejaVuSans.ttf";

TEST(SdlFontEngineTest, SwitchingSizesManyTimesKeepsTheOpenFacesBounded) {
    backend::SdlFontEngine fonts;
    ASSERT_TRUE(fonts.Ready());
    std::vector<engine::FaceId> ids;
    std::vector<int> advances;
    for (int size = 8; size < 8 + 4 * static_cast<int>(backend::SdlFontEngine::kMaxOpen); ++size) {
        const engine::FaceId id = fonts.OpenFace(kFont, 0, size, size % 2 == 0, false);
        ASSERT_NE(id, 0);
        engine::GlyphMetrics m;
        ASSERT_TRUE(fonts.Glyph(id, U'M', m));
        ids.push_back(id);
        advances.push_back(m.advance);
        ASSERT_LE(fonts.OpenCount(), backend::SdlFontEngine::kMaxOpen);
    }
    // Back and forth over every size: the same ids, the same answers, still bounded.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int size = 8 + static_cast<int>(i);
            EXPECT_EQ(fonts.OpenFace(kFont, 0, size, size % 2 == 0, false), ids[i]);
            engine::GlyphMetrics m;
            ASSERT_TRUE(fonts.Glyph(ids[i], U'M', m)) << size;
            EXPECT_EQ(m.advance, advances[i]) << size;
            ASSERT_LE(fonts.OpenCount(), backend::SdlFontEngine::kMaxOpen);
        }
    // A face closed long ago still draws.
    engine::Bitmap glyph;
    EXPECT_TRUE(fonts.Rasterize(ids.front(), U'M', 1, glyph));
    EXPECT_GT(glyph.width, 2);
    EXPECT_GT(fonts.Metrics(ids.front()).lineSkip, 0);
}

}  // namespace
