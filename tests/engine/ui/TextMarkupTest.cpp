/*
 * Checks rich text from raw bytes to mesh: UTF-8 decoding, the split into glyphs, tags and quads,
 * the style each glyph ends up with, and the vertices a Text component builds from it. One rule
 * links the parts: each code point yields one record, tag characters included, so character k owns
 * vertices 4k to 4k + 3. The first tests call TextMarkup alone, while the mesh tests need the
 * render fixture and its real fonts.
 */
#include "engine/ui/TextMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestKit.h"

namespace {
using engine::MarkupChar;
using engine::TextMarkup;
using Kind = engine::MarkupChar::Kind;

// One letter per code point: G glyph, T tag, Q quad.
std::string Kinds(const std::u32string& text, bool rich = true) {
    // The result has one letter per input character, so a comparison checks the count and the
    // kinds together. The base size is 20.
    std::vector<MarkupChar> out;
    TextMarkup::Parse(text, rich, 20, false, false, out);
    std::string k;
    for (const auto& m : out) k += m.kind == Kind::Glyph ? 'G' : m.kind == Kind::Tag ? 'T' : 'Q';
    return k;
}

TEST(TextMarkupTest, TagsAreRecognisedOnlyWhenTheyParseAndClose) {
    struct Case {
        std::u32string text;
        std::string kinds;
    };
    // A quad's opening bracket carries the Q and its other 33 characters are tags. Other tags are
    // T throughout, so a colour tag of 11 characters gives 11 of them.
    const Case cases[] = {
        {U"a<b>c</b>", "GTTTGTTTT"},
        {U"<i>x</i>", "TTTGTTTT"},
        {U"<color=red>x</color>", std::string(11, 'T') + "G" + std::string(8, 'T')},
        {U"<color=#FF0000>x</color>", std::string(15, 'T') + "G" + std::string(8, 'T')},
        {U"<color=#FF000080>x</color>", std::string(17, 'T') + "G" + std::string(8, 'T')},
        {U"<size=30>x</size>", std::string(9, 'T') + "G" + std::string(7, 'T')},
        {U"<quad name=coin size=24 width=1 />", std::string("Q").append(33, 'T')},
        // Plain text: unknown tags, bad values, unclosed openings, stray closings.
        // Plain text (kinds left empty: every character a glyph): unknown tags, bad
        // values, unclosed openings, stray closings.
        {U"<wobble>x", ""},
        {U"<color=nope>x</color>", ""},
        {U"<color=#12345>x</color>", ""},
        {U"<size=0>x</size>", ""},
        {U"<b>x", ""},
        {U"x</i>", ""},
        {U"<quad name=x size=abc />", ""},
        {U"<quad name=x size=10>", ""},
        {U"a < b > c", ""},
        {U"<b", ""},
    };
    // Empty kinds stand for as many G as the text has characters, which shows that a rejected tag
    // stays visible in full.
    for (const Case& c : cases)
        EXPECT_EQ(Kinds(c.text), c.kinds.empty() ? std::string(c.text.size(), 'G') : c.kinds)
            << TextMarkup::EncodeUtf8(c.text);
    EXPECT_EQ(Kinds(U"a<b>c</b>", false), std::string(9, 'G')) << "rich text off";
}

TEST(TextMarkupTest, StylesNestAndColoursStack) {
    std::vector<MarkupChar> out;
    // Six glyphs remain, y b g B s z, and the indices below follow that order. Bold opens inside
    // yellow and outlives the inner green, so closing a colour must not end the bold.
    const std::u32string text = U"<color=yellow>y<b>b<color=#20D98E>g</color>B</b><size=40>s</size></color>z";
    TextMarkup::Parse(text, true, 20, false, false, out);
    std::vector<const MarkupChar*> glyphs;
    // The pointers refer into `out`, which must not be parsed into again while they are in use.
    for (const auto& m : out)
        if (m.kind == Kind::Glyph) glyphs.push_back(&m);
    ASSERT_EQ(glyphs.size(), 6u);
    const auto yellow = *TextMarkup::ParseColor("yellow");
    const auto green = *engine::Color::FromHex("#20D98E");
    EXPECT_TRUE(glyphs[0]->colored && glyphs[0]->color == yellow && !glyphs[0]->bold);
    EXPECT_TRUE(glyphs[1]->bold && glyphs[1]->color == yellow);
    EXPECT_TRUE(glyphs[2]->bold && glyphs[2]->color == green);
    EXPECT_TRUE(glyphs[3]->bold && glyphs[3]->color == yellow) << "the inner colour closed";
    EXPECT_FLOAT_EQ(glyphs[4]->size, 40);
    EXPECT_FALSE(glyphs[4]->bold);
    // After the last closing tag the glyph has no colour of its own, and its size is back to the
    // 20 given to Parse.
    EXPECT_FALSE(glyphs[5]->colored);
    EXPECT_FLOAT_EQ(glyphs[5]->size, 20);
}

TEST(TextMarkupTest, ColourValues) {
    EXPECT_EQ(TextMarkup::ParseColor("#F65937"), engine::Color::FromHex("#F65937"));
    // The fourth hex pair is alpha: 0x80 is 128, so about 0.502.
    EXPECT_EQ(TextMarkup::ParseColor("#51A2FF80")->a, 128 / 255.0f);
    // Names ignore case, and red is the palette's shade, not FF0000.
    EXPECT_EQ(TextMarkup::ParseColor("Red"), engine::Color::FromHex("#F65937")) << "the palette's red";
    for (const char* name :
         {"red", "blue", "green", "yellow", "white", "black", "orange", "purple", "brown", "grey"})
        EXPECT_TRUE(TextMarkup::ParseColor(name)) << name;
    // A failed parse gives an empty result, not a default colour.
    EXPECT_FALSE(TextMarkup::ParseColor("nope"));
    EXPECT_FALSE(TextMarkup::ParseColor("#GG0000"));
}

TEST(TextMarkupTest, Utf8DecodesCodePointsAndReplacesMalformedBytes) {
    // Sequences of one, two, three and four bytes: ten bytes become four code points.
    EXPECT_EQ(TextMarkup::DecodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), U"a\u00E9\u4E2D\U0001F600");
    // The literal is split because a hex escape would otherwise take the following a as another
    // digit.
    EXPECT_EQ(TextMarkup::DecodeUtf8("\xFF"
                                     "a"),
              U"\uFFFDa");
    // Each byte of a broken sequence gets its own replacement character, so two bytes give two.
    EXPECT_EQ(TextMarkup::DecodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD") << "cut short";
    EXPECT_EQ(TextMarkup::DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD") << "overlong";
    EXPECT_EQ(TextMarkup::EncodeUtf8(U"a\u00E9\u4E2D\U0001F600"), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

// Gives the mesh tests their own suite name on top of the render fixture.
class TextMeshTest : public rendertest::RenderTest {};

TEST_F(TextMeshTest, FourVerticesPerCodePointMarkupIncluded) {
    // 中 is one code point (three UTF-8 bytes); the tag characters count too.
    const std::string source = "A<color=red>\xE4\xB8\xAD</color> <quad name=coin size=30 width=2 />!";
    auto* t = MakeText(source);
    const engine::TextMesh& mesh = t->Mesh();
    // Indices count code points, not bytes: 中 takes three bytes, so every byte offset after it
    // would be two too high.
    const std::u32string cps = TextMarkup::DecodeUtf8(source);
    ASSERT_EQ(mesh.vertices.size(), cps.size() * 4);
    ASSERT_EQ(mesh.glyphs.size(), cps.size());
    // Four corners at one point enclose no area, so the character keeps its place in the vertex
    // list but draws nothing.
    auto degenerate = [&](std::size_t k) {
        const auto* v = &mesh.vertices[k * 4];
        return v[0].position == v[1].position && v[1].position == v[2].position &&
               v[2].position == v[3].position;
    };
    // A is 0, the opening tag 1 to 11, the closing tag 13 to 20, and the quad tag 22 to 55, which
    // leaves the exclamation mark at 56.
    const std::size_t han = 12, space = 21, quad = 22, bang = cps.size() - 1;
    // Stops the test if an edit to the source string shifts the hand-counted indices.
    ASSERT_EQ(cps[han], U'\u4E2D');
    ASSERT_EQ(cps[quad], U'<');
    for (std::size_t k = 1; k < han; ++k) EXPECT_TRUE(degenerate(k)) << "tag character " << k;
    for (std::size_t k = quad + 1; k < bang; ++k) EXPECT_TRUE(degenerate(k)) << "quad tag character " << k;
    EXPECT_TRUE(degenerate(space));
    for (std::size_t k : {std::size_t{0}, han, quad, bang}) EXPECT_FALSE(degenerate(k)) << k;
    // Order: top-left, top-right, bottom-right, bottom-left.
    for (std::size_t k : {std::size_t{0}, han, quad}) {
        const auto* v = &mesh.vertices[k * 4];
        EXPECT_LT(v[0].position.x, v[1].position.x);
        EXPECT_EQ(v[0].position.y, v[1].position.y);
        // Canvas y points up, so the top edge has the larger y.
        EXPECT_GT(v[1].position.y, v[2].position.y);
        EXPECT_EQ(v[3].position.x, v[0].position.x);
        EXPECT_EQ(v[3].position.y, v[2].position.y);
    }
    // The quad is `size` high and size * width wide, and empty; the glyphs draw.
    const auto* q = &mesh.vertices[quad * 4];
    EXPECT_FLOAT_EQ(q[0].position.y - q[3].position.y, 30);
    // Width is a factor of the quad's own size, 2 * 30, and does not depend on the text's font
    // size of 24.
    EXPECT_FLOAT_EQ(q[1].position.x - q[0].position.x, 60);
    EXPECT_FALSE(mesh.glyphs[quad].font);
    EXPECT_TRUE(mesh.glyphs[han].font);
    EXPECT_EQ(mesh.vertices[han * 4].color, *TextMarkup::ParseColor("red"));
    // The next character starts after the quad's width.
    EXPECT_GE(mesh.vertices[bang * 4].position.x, q[1].position.x - 2);
}

TEST_F(TextMeshTest, RebuiltOnlyWhenSomethingThatShapesChanges) {
    auto* t = MakeText("Hello world");
    // A copy, not a reference, because the mesh is rebuilt later in the test.
    const auto before = t->Mesh().vertices;
    t->SetText("Hello world");  // same text
    // Colour is a plain field without a setter, so the next call to Mesh has to pick the change up
    // by itself.
    t->color = engine::Color::FromBytes(255, 0, 0);
    const auto& recoloured = t->Mesh();
    // Vertex 4 is the first corner of the second character, whose place depends on the width of
    // the first.
    EXPECT_EQ(recoloured.vertices[4].position, before[4].position);
    EXPECT_EQ(recoloured.vertices[4].color, engine::Color::FromBytes(255, 0, 0));

    t->SetFontSize(48);
    EXPECT_GT(t->Mesh().vertices[4].position.x, before[4].position.x) << "a new size reshapes";
    const float wide = t->Mesh().vertices[4 * 6].position.x;  // 'w'
    // At size 48 the line does not fit into 100 units, so the second word moves to a new line and
    // its x changes.
    t->Rect().SetSizeDelta({100, 400});
    EXPECT_NE(t->Mesh().vertices[4 * 6].position.x, wide) << "a narrower rect wraps 'world'";
}

}  // namespace
