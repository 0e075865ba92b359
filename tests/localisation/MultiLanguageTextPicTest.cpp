// Rich text: colour words, icons laid over their placeholders and link boxes, measured
// against the glyphs a plain text draws for the same output, on wrapped lines.
#include "localisation/MultiLanguageTextPic.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/sdl/SdlFontEngine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/UiSystem.h"
#include "localisation/LocalisationTestSupport.h"
#include "localisation/MultiLanguageManager.h"

using MultiLanguage::MultiLanguageManager;
using MultiLanguage::MultiLanguageTextPic;

namespace {

constexpr int FONT = 28;

// Uses its own small translation files and two sprites, so the expected strings and sizes depend
// on nothing shipped except the fonts. Make builds a text with its icons laid out, Reference gives
// the geometry to compare it with, and Click sends a pointer event at a local point.
class MultiLanguageTextPicTest : public testing::Test {
protected:
    void SetUp() override {
        res.Write("Languages/en.json", R"({"Red": "red", "Blue": "blue", "Goal": "Slide the ${Red} bar"})");
        // Leaves out "Blue" on purpose, for the test of a word that the language lacks.
        res.Write("Languages/de.json", R"({"Red": "roten", "Goal": "Schiebe den ${Red} Balken"})");
        l10ntest::ResetAll(res.Root().string());
        // The reset leaves the dictionary empty, so the English table has to be loaded before a
        // text looks up its id.
        MultiLanguageManager::LoadNewLanguage();
        ASSERT_TRUE(fonts.Ready());
        engine::UiSystem::SetFonts(&fonts);
        // Four bytes for each pixel: 8 x 8 x 4 = 256 bytes, all 255.
        coin = engine::Sprite::FromBitmap(engine::Bitmap{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)},
                                          "coin");
        gate = engine::Sprite::FromBitmap(engine::Bitmap{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 255)},
                                          "gate");
    }
    void TearDown() override {
        // The scene goes first, while the font engine is still set, and the engine is unset before
        // the fixture destroys it.
        scene.reset();
        engine::UiSystem::SetFonts(nullptr);
        l10ntest::ResetAll();
    }

    // With an id the text comes from the dictionary and the `text` argument is ignored; without
    // one `text` is set directly.
    MultiLanguageTextPic* Make(const std::string& text, float width, engine::TextAnchor alignment,
                               const std::string& id = "") {
        engine::SceneObject* o = scene->CreateObject("Rich");
        o->Rect().SetSize({width, 600});
        auto* t = o->AddComponent<MultiLanguageTextPic>(id);
        t->SetFontSize(FONT);
        t->SetAlignment(alignment);
        // Each entry holds the placeholder, the sprite, an offset and a scale of the font size.
        // The gate is thus shifted by (3, -2) and is 1.5 x 28 = 42 wide, while the coin sits
        // unshifted at 28.
        t->inspectorIconList = {{"[coin]", coin, {}, {1, 1}}, {"[gate]", gate, {3, -2}, {1.5f, 1}}};
        if (id.empty()) t->SetText(text);
        Settle(t);
        return t;
    }
    // A mesh build, then the per-frame step that lays the icons out from it.
    void Settle(MultiLanguageTextPic* t) {
        scene->Tick(1.0 / 60);
        t->Mesh();
        scene->Tick(1.0 / 60);
    }
    // What a plain text draws for the same output text: the reference geometry.
    engine::TextMesh Reference(MultiLanguageTextPic* t) {
        engine::SceneObject* o = scene->CreateObject("Plain");
        o->Rect().SetSize(t->Rect().size());
        auto* plain = o->AddComponent<engine::Text>();
        plain->SetFontSize(FONT);
        plain->SetAlignment(t->alignment());
        plain->SetText(t->OutputText());
        // A copy, because the object that owns the mesh is destroyed on the next line.
        engine::TextMesh mesh = plain->Mesh();
        engine::SceneObject::DestroyImmediate(o);
        return mesh;
    }
    bool Click(MultiLanguageTextPic* t, engine::Vec2 local, std::string& target) {
        engine::PointerEventData data;
        // The event carries a world position, whereas glyph boxes are in the text's local space.
        data.position = t->Rect().localToWorld().Apply(local);
        target.clear();
        // The handler writes to the caller's string and is removed again below, so repeated clicks
        // do not pile up handlers.
        t->onHrefClick().Add(this, [&](const std::string& name) { target = name; });
        t->OnPointerClick(data);
        t->onHrefClick().Remove(this);
        return !target.empty();
    }

    // Members are destroyed in reverse order, so the scene would go before the fonts and the fonts
    // before the folder, even if TearDown did not run its steps.
    l10ntest::TempResources res;
    backend::SdlFontEngine fonts;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    std::shared_ptr<engine::Sprite> coin, gate;
};

// `lo` is the lower left corner and `hi` the upper right, with y pointing up. A line of -1 means
// that no line of the mesh contains the character.
struct Glyph {
    engine::Vec2 lo, hi;
    int line = -1;
    engine::Vec2 Center() const { return (lo + hi) * 0.5f; }
};
// The drawn box and line of each character (lo == hi for what draws nothing).
std::vector<Glyph> Glyphs(const engine::TextMesh& mesh) {
    std::vector<Glyph> out(mesh.glyphs.size());
    for (std::size_t k = 0; k < out.size(); ++k) {
        // Each glyph has four vertices: number 4k gives the left and top edges, number 4k + 2 the
        // right and bottom ones. Glyph 3, for example, is read from vertices 12 and 14.
        out[k].lo = {mesh.vertices[4 * k].position.x, mesh.vertices[4 * k + 2].position.y};
        out[k].hi = {mesh.vertices[4 * k + 2].position.x, mesh.vertices[4 * k].position.y};
    }
    // A line knows its first character and its count, so this turns the list round into a line
    // number for each character.
    for (std::size_t l = 0; l < mesh.lines.size(); ++l)
        for (int c = 0; c < mesh.lines[l].charCount; ++c)
            out[static_cast<std::size_t>(mesh.lines[l].firstChar + c)].line = static_cast<int>(l);
    return out;
}
// Indexes (in characters) of each occurrence of `needle` in the text.
std::vector<std::size_t> CharIndexes(const std::string& text, const std::string& needle) {
    // Decoded first, because the mesh has one entry per character and not per byte: a byte offset
    // would point too far after a letter such as "Ü".
    const std::u32string t = engine::TextMarkup::DecodeUtf8(text), n = engine::TextMarkup::DecodeUtf8(needle);
    std::vector<std::size_t> at;
    for (std::size_t i = t.find(n); i != std::u32string::npos; i = t.find(n, i + 1)) at.push_back(i);
    return at;
}
// Points on the edge count as inside; `slack` widens the rectangle on all four sides.
bool Inside(engine::Vec2 p, const engine::Rect& r, float slack) {
    return p.x >= r.x - slack && p.x <= r.xMax() + slack && p.y >= r.y - slack && p.y <= r.yMax() + slack;
}

// Compares the rich text with a plain one of the same size, alignment and output string.
// Characters inside tags keep their places in the mesh, so an index into the output text is also
// an index into the glyphs.
TEST_F(MultiLanguageTextPicTest, IconsSitOnTheirPlaceholdersAndLinkBoxesCoverTheirTextOnEveryLine) {
    using A = engine::TextAnchor;
    struct Case {
        const char* name;
        const char* text;
        float width;
        A alignment;
        std::vector<std::string> targets;  // the links, in order
    };
    // Widths are chosen so that the last link of a case spreads over at least two lines, where one
    // box would not be enough. The others vary the alignment, which moves each line differently,
    // and text whose byte and character counts differ.
    const Case cases[] = {
        {"icons on two lines", "Slide the bar [coin] out through the gate [gate] now", 260, A::UpperLeft, {}},
        {"centred link wrapping",
         "Read our <a href=privacy>privacy policy and the terms</a> today.",
         230,
         A::UpperCenter,
         {"privacy"}},
        {"right aligned, two links",
         "[coin][coin] x <a href=a>one</a> and <a href=b>two words here please</a>",
         200,
         A::UpperRight,
         {"a", "b"}},
        {"CJK link without spaces",
         "請閱讀我們的<a href=privacy>隱私權政策與服務條款內容</a>。[coin]",
         200,
         A::UpperLeft,
         {"privacy"}},
        {"letters of several bytes before",
         "Ünïcödé ✓ [gate] «<a href=x>lïnk wörds wrap hére</a>» [coin]",
         190,
         A::MiddleCenter,
         {"x"}},
        {"link next to a line break",
         "Top\n<a href=nl>above\nbelow the break</a>\n[coin]",
         300,
         A::UpperLeft,
         {"nl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiLanguageTextPic* t = Make(c.text, c.width, c.alignment);
        const engine::TextMesh reference = Reference(t);
        const std::vector<Glyph> glyphs = Glyphs(reference);

        // Icons: image k is centred on the k-th placeholder's box (plus its entry's offset),
        // at the entry's size.
        const std::vector<std::size_t> quads = CharIndexes(t->OutputText(), "<quad name=");
        const std::vector<engine::Image*> images = t->IconImages();
        // The sizes must agree before the loop indexes both lists by the same k.
        ASSERT_EQ(images.size(), quads.size());
        for (std::size_t k = 0; k < quads.size(); ++k) {
            SCOPED_TRACE("icon " + std::to_string(k));
            // The placeholder's first character, the "<" of its quad tag, carries the box of the
            // whole icon.
            const Glyph& box = glyphs[quads[k]];
            const bool isGate = images[k]->sprite == gate;
            const engine::Vec2 offset = isGate ? engine::Vec2{3, -2} : engine::Vec2{};
            const engine::Vec2 at = images[k]->Rect().anchoredPosition();
            // Allows a difference of just over half a unit in each direction.
            EXPECT_NEAR(at.x, box.Center().x + offset.x, 0.51f);
            EXPECT_NEAR(at.y, box.Center().y + offset.y, 0.51f);
            EXPECT_FLOAT_EQ(images[k]->Rect().size().x, (isGate ? 1.5f : 1.0f) * FONT);
            EXPECT_TRUE(images[k]->enabled());
        }
        // The placeholder glyphs draw nothing under the icons.
        for (std::size_t q : quads)
            EXPECT_EQ(t->Mesh().vertices[4 * q].position, t->Mesh().vertices[4 * q + 2].position);

        // Links: one box per line the link's glyphs are on, each box holding that line's
        // glyphs of the link; a click on any of them names the target, a click on a glyph
        // outside every link names nothing.
        ASSERT_EQ(t->Links().size(), c.targets.size());
        // Collects the characters of all the links, so that the loop after this one can pick those
        // that must not react.
        std::set<std::size_t> linkChars;
        for (std::size_t j = 0; j < c.targets.size(); ++j) {
            SCOPED_TRACE("link " + c.targets[j]);
            const auto& link = t->Links()[j];
            EXPECT_EQ(link.name, c.targets[j]);
            std::set<int> lines;
            // The link's range counts vertices, with the end excluded, hence steps of four and the
            // division: vertices 40 to 48 are characters 10 and 11.
            for (int v = link.startIndex; v < link.endIndex; v += 4) {
                const auto k = static_cast<std::size_t>(v / 4);
                linkChars.insert(k);
                const Glyph& g = glyphs[k];
                // Spaces, line breaks and tag characters have no area, so there is nothing to
                // click and no line to count.
                if (g.lo == g.hi) continue;
                lines.insert(g.line);
                int holders = 0;
                for (const auto& box : link.boxes) holders += Inside(g.Center(), box, 0) ? 1 : 0;
                // Exactly one, so the boxes of neighbouring lines may not both claim a glyph, and
                // no glyph may be left out.
                EXPECT_EQ(holders, 1) << "glyph " << k;
                std::string target;
                EXPECT_TRUE(Click(t, g.Center(), target)) << "glyph " << k;
                EXPECT_EQ(target, c.targets[j]);
            }
            // `lines` is a set, so this means one box for each line that shows something of the
            // link, and none for a line without visible glyphs.
            EXPECT_EQ(link.boxes.size(), lines.size());
            // Checks the fixture and not the code: if a font change made the last link fit on one
            // line, the case would still pass but no longer test wrapping.
            EXPECT_GE(lines.size(), j == c.targets.size() - 1 ? 2u : 1u)
                << "the fixture should wrap this link";
        }
        for (std::size_t k = 0; k < glyphs.size(); ++k) {
            if (linkChars.count(k) || glyphs[k].lo == glyphs[k].hi) continue;
            std::string target;
            EXPECT_FALSE(Click(t, glyphs[k].Center(), target)) << "glyph " << k << " hit " << target;
        }
        // Taken away before the next case, so that texts do not gather in the scene.
        engine::SceneObject::DestroyImmediate(&t->Object());
    }
}

TEST_F(MultiLanguageTextPicTest, ColourWordsFollowTheLanguage) {
    MultiLanguageTextPic* t = Make("", 400, engine::TextAnchor::UpperLeft, "Goal");
    // text() keeps the placeholder as written; only the output has the colour and the translated
    // word in its place.
    EXPECT_EQ(t->text(), "Slide the ${Red} bar");
    EXPECT_EQ(t->OutputText(), "Slide the <color=#F65937>red</color> bar");
    MultiLanguageManager::SetCurrentLanguage("de");
    // Building the mesh brings the output up to date after the switch, so it has to come before
    // the check.
    t->Mesh();
    EXPECT_EQ(t->OutputText(), "Schiebe den <color=#F65937>roten</color> Balken");
    // A word the language lacks: an empty coloured run, the placeholder gone.
    t->SetText("${Blue} and ${Green}.");
    t->Mesh();
    // The German file has neither word. The colour belongs to the placeholder and not to the
    // translation, so the tags stay with nothing between them.
    EXPECT_EQ(t->OutputText(), "<color=#51A2FF></color> and <color=#20D98E></color>.");
}

TEST_F(MultiLanguageTextPicTest, ImagesFollowTheNumberOfIconsInOneStep) {
    MultiLanguageTextPic* t = Make("[coin] [gate] [coin]", 400, engine::TextAnchor::UpperLeft);
    struct Step {
        const char* text;
        std::size_t images;
    };
    // Goes down, up past the first count, to none and up again: 3, 1, 4, 0, 1. This covers adding
    // images as well as removing them.
    const Step steps[] = {{"[coin]", 1}, {"[gate] [gate] [coin] [gate]", 4}, {"no icons", 0}, {"[gate]", 1}};
    ASSERT_EQ(t->IconImages().size(), 3u);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        t->SetText(s.text);
        t->Mesh();
        scene->Tick(1.0 / 60);  // lays out, takes surplus images out of use and destroys them
        EXPECT_EQ(t->IconImages().size(), s.images);
        // The icons are the text's only children, so a child left over would show here even if
        // IconImages() no longer listed it.
        EXPECT_EQ(t->Object().ChildCount(), s.images) << "surplus images are destroyed in the same step";
    }
}

TEST_F(MultiLanguageTextPicTest, LinksAreFoundAgainAfterTheTextChanges) {
    MultiLanguageTextPic* t = Make("<a href=one>first</a>", 400, engine::TextAnchor::UpperLeft);
    ASSERT_EQ(t->Links().size(), 1u);
    t->SetText("x <a href=two>second</a> <a href=three>third</a>");
    Settle(t);
    // Two and not three: the link of the first text must be gone instead of being kept beside the
    // new ones.
    ASSERT_EQ(t->Links().size(), 2u);
    EXPECT_EQ(t->Links()[0].name, "two");
    EXPECT_EQ(t->Links()[1].name, "three");
    EXPECT_EQ(t->Links()[1].boxes.size(), 1u);
}

TEST_F(MultiLanguageTextPicTest, IconsTakeTheTextsColourOnExitWithoutAButton) {
    MultiLanguageTextPic* t = Make("[coin]", 400, engine::TextAnchor::UpperLeft);
    t->color = engine::Color(0.2f, 0.4f, 0.6f, 1);
    engine::PointerEventData data;
    // Read after the text's colour was set, so the next check is about the enter event alone.
    const engine::Color before = t->IconImages()[0]->color;
    t->OnPointerEnter(data);
    EXPECT_EQ(t->IconImages()[0]->color, before);
    t->OnPointerExit(data);
    // Leaving is what copies the text's colour to the icon; entering changes nothing here.
    EXPECT_EQ(t->IconImages()[0]->color, t->color);
}

}  // namespace
