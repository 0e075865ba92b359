// Text is laid out with the font at the pixel size it is drawn at: at a canvas scale other
// than 1 the glyphs advance as the font's own advances at that size, not as the reference
// size's advances scaled, and each glyph's quad covers its raster one to one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextMarkup.h"

namespace {
using engine::FontStyle;
using engine::TextGenerator;
using engine::TextMesh;
using engine::TextSettings;

class TextGeneratorTest : public rendertest::RenderTest {
protected:
    void TearDown() override {
        engine::UiSystem::SetTransform({});
        RenderTest::TearDown();
    }
    static TextSettings OneLine(float pixelScale) {
        TextSettings s;
        s.font = engine::Font::Default();
        s.fontSize = 40;
        s.style = FontStyle::Bold;
        s.horizontal = engine::HorizontalWrapMode::Overflow;
        s.vertical = engine::VerticalWrapMode::Overflow;
        s.rect = {0, 0, 2000, 200};
        s.pixelScale = pixelScale;
        return s;
    }
};

TEST_F(TextGeneratorTest, GlyphsAdvanceAsTheFontDoesAtThePixelSizeDrawn) {
    const std::u32string text = U"Privacy Policy, Sound & Music";
    engine::Font& font = *engine::Font::Default();
    TextMesh reference;
    TextGenerator::Generate(text, OneLine(1), reference);
    // The two desktop windows' scales and a tall phone's.
    for (const float k : {0.5625f, 0.84375f, 1.5f}) {
        SCOPED_TRACE("scale " + std::to_string(k));
        TextMesh mesh;
        TextGenerator::Generate(text, OneLine(k), mesh);
        const int px = static_cast<int>(std::lround(40 * k));
        EXPECT_EQ(mesh.pixelScale, k);
        EXPECT_EQ(mesh.appliedSize, 40);  // the size stays in units

        // Walk the pen in whole pixels with the font's own metrics at that size.
        float pen = 0;
        bool started = false;
        char32_t previous = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const engine::GlyphMetrics* g = font.Glyph(FontStyle::Bold, px, text[i]);
            ASSERT_NE(g, nullptr);
            if (previous) pen += static_cast<float>(font.Kerning(FontStyle::Bold, px, previous, text[i]));
            if (g->maxX > g->minX) {
                EXPECT_EQ(mesh.glyphs[i].size, px) << "char " << i;
                // The quad starts a pixel out from the glyph's box.
                const float left = mesh.vertices[i * 4].position.x * k;
                const float right = mesh.vertices[i * 4 + 1].position.x * k;
                if (!started) pen = left - static_cast<float>(g->minX - 1);
                started = true;
                EXPECT_NEAR(left, pen + static_cast<float>(g->minX - 1), 0.01f) << "char " << i;
                EXPECT_NEAR(right - left, static_cast<float>(g->maxX - g->minX + 2), 0.01f) << "char " << i;
            }
            pen += static_cast<float>(g->advance);
            previous = text[i];
        }
        EXPECT_NEAR(mesh.textWidth * k, pen, 0.01f);
        // And that is not the reference layout scaled, which spreads small text out.
        if (k < 1) {
            EXPECT_GT(std::fabs(reference.textWidth * k - pen), 2.0f);
        }
    }
}

TEST_F(TextGeneratorTest, MarkupSizesAndLinesScaleWithTheText) {
    // "<size=20>" glyphs and a quad 40 high and 1.5 wide, on two lines: sizes, quads and
    // line heights come from the pixel size and go back in units.
    const std::u32string text = U"A<size=20>b</size><quad name=x size=40 width=1.5 />\nC";
    for (const float k : {0.5625f, 1.5f}) {
        SCOPED_TRACE("scale " + std::to_string(k));
        TextMesh mesh;
        TextGenerator::Generate(text, OneLine(k), mesh);
        const std::size_t b = text.find(U'b'), quad = text.find(U"<quad"), c = text.size() - 1;
        EXPECT_EQ(mesh.glyphs[0].size, std::lround(40 * k));
        EXPECT_EQ(mesh.glyphs[b].size, std::lround(20 * k));
        EXPECT_EQ(mesh.glyphs[c].size, std::lround(40 * k));
        const engine::Vertex* q = &mesh.vertices[quad * 4];
        EXPECT_NEAR(q[1].position.x - q[0].position.x, 60, 0.01f);  // top-right minus top-left
        EXPECT_NEAR(q[0].position.y - q[3].position.y, 40, 0.01f);  // top minus bottom
        ASSERT_EQ(mesh.lines.size(), 2u);
        const int px = static_cast<int>(std::lround(40 * k));
        const float skip = static_cast<float>(engine::Font::Default()->Metrics(FontStyle::Bold, px).lineSkip);
        EXPECT_NEAR(mesh.lines[1].height, skip / k, 0.01f);
        EXPECT_NEAR(mesh.lines[0].baseline - mesh.lines[1].baseline, mesh.lines[0].height, 0.01f);
    }
}

// A text with no font to draw it still says which scale its (empty) layout is for, so a
// Text does not lay it out again every time it is asked at a scale other than 1.
TEST_F(TextGeneratorTest, AMeshWithoutAFontKeepsItsScale) {
    TextSettings s = OneLine(1.5f);
    s.font = nullptr;
    TextMesh mesh;
    TextGenerator::Generate(U"Sound", s, mesh);
    EXPECT_EQ(mesh.glyphs.size(), 5u);
    EXPECT_EQ(mesh.pixelScale, 1.5f);
}

TEST_F(TextGeneratorTest, ATextFollowsTheCanvasScaleAndDrawsItsRastersOneToOne) {
    auto* text = MakeText("Sound", 400, 100, 40);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    for (const float k : {0.5625f, 0.84375f}) {
        SCOPED_TRACE("scale " + std::to_string(k));
        engine::CanvasTransform transform;
        transform.scale = k;
        engine::UiSystem::SetTransform(transform);
        const TextMesh& mesh = text->Mesh();  // rebuilt for the new scale
        const int px = static_cast<int>(std::lround(40 * k));
        ASSERT_EQ(mesh.pixelScale, k);
        EXPECT_EQ(mesh.glyphs[0].size, px);
        EXPECT_FLOAT_EQ(text->PreferredWidth(), mesh.textWidth);

        // Every glyph quad in the draw list is exactly as many pixels as its raster.
        engine::DrawList list;
        engine::DrawListBuilder::Build(*scene, list);
        const auto& v = list.Vertices();
        ASSERT_EQ(v.size(), 5u * 4);
        for (std::size_t q = 0; q < v.size(); q += 4) {
            // AddQuad's order: lower-left, upper-left, upper-right, lower-right.
            const float w = (v[q + 2].position.x - v[q + 1].position.x) * k;
            const float h = (v[q + 1].position.y - v[q].position.y) * k;
            const float rasterW = (v[q + 2].uv.x - v[q + 1].uv.x) * engine::GlyphAtlas::kPageSize;
            const float rasterH = (v[q].uv.y - v[q + 1].uv.y) * engine::GlyphAtlas::kPageSize;
            EXPECT_NEAR(w, rasterW, 0.01f) << "glyph " << q / 4;
            EXPECT_NEAR(h, rasterH, 0.01f) << "glyph " << q / 4;
        }
    }
}

}  // namespace
