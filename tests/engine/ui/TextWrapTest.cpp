#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextMarkup.h"

namespace {
using engine::TextAnchor;
using engine::TextGenerator;
using engine::TextMarkup;

class TextWrapTest : public rendertest::RenderTest {
protected:
    // The lines of `text` laid out in a rect `width` wide, as UTF-8 strings (trailing
    // spaces and line breaks dropped).
    std::vector<std::string> Lines(const std::string& text, float width, int size = 24) {
        auto* t = MakeText(text, width, 2000, size);
        const engine::TextMesh& mesh = t->Mesh();
        const std::u32string cps = TextMarkup::DecodeUtf8(text);
        std::vector<std::string> out;
        for (const auto& line : mesh.lines) {
            std::u32string s = cps.substr(line.firstChar, line.charCount);
            while (!s.empty() && (s.back() == U' ' || s.back() == U'\n')) s.pop_back();
            out.push_back(TextMarkup::EncodeUtf8(s));
        }
        SceneObject_Destroy(t);
        return out;
    }
    void SceneObject_Destroy(engine::Text* t) { engine::SceneObject::DestroyImmediate(&t->Object()); }
    float Width(const std::string& text, int size = 24) {
        auto* t = MakeText(text, 1000, 100, size);
        const float w = t->PreferredWidth();
        SceneObject_Destroy(t);
        return w;
    }
};

TEST_F(TextWrapTest, BreaksWhereTheScriptAllows) {
    // Widths measured in the font itself, so the cases do not hang on its metrics.
    const float oneTwo = Width("one two"), three = Width("three");
    ASSERT_GT(oneTwo, three);
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"one two three", 1000, {"one two three"}},
        {"one two three", oneTwo + 1, {"one two", "three"}},
        {"one two three", three + 1, {"one", "two", "three"}},
        {"one   two", Width("one") + 1, {"one", "two"}},  // spaces hang at the end of a line
        {"first\nsecond", 1000, {"first", "second"}},
        {"a\n\nb", 1000, {"a", "", "b"}},
        // CJK breaks between any two characters (each one em wide).
        {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94",
         50,
         {"\xE4\xB8\x80\xE4\xBA\x8C", "\xE4\xB8\x89\xE5\x9B\x9B", "\xE4\xBA\x94"}},
        // Korean breaks where words meet, not inside a word.
        {"막대를 밀어내세요", Width("막대를 밀어") + 1, {"막대를", "밀어내세요"}},
        // Hyphenated words break after the hyphen.
        {"well-known", Width("known") + 1, {"well-", "known"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " @" << c.width;

    // A word longer than the line breaks between letters, every piece fitting.
    const float width = Width("abcdefgh") + 1;
    const auto pieces = Lines("abcdefghijklmnopqrstuvwxyz", width);
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], "abcdefgh");
    std::string joined;
    for (const auto& p : pieces) {
        EXPECT_LE(Width(p), width) << p;
        joined += p;
    }
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
}

TEST_F(TextWrapTest, NoLineStartsWithClosingPunctuation) {
    // Widths chosen so that a naive break would put the mark first on a line.
    const std::vector<std::string> texts = {
        "\xE4\xB8\x80\xE4\xBA\x8C\xE3\x80\x82\xE4\xB8\x89\xE5\x9B\x9B",  // 一二。三四
        "\xE4\xB8\x80\xE4\xBA\x8C\xEF\xBC\x8C\xE4\xB8\x89\xE5\x9B\x9B",  // 一二，三四
        "\xE4\xB8\x80\xE4\xBA\x8C\xE3\x80\x8D\xE4\xB8\x89\xE5\x9B\x9B",  // 一二」三四
        "\xE4\xB8\x80\xE4\xBA\x8C\xEF\xBC\x81\xE4\xB8\x89\xE5\x9B\x9B",  // 一二！三四
        "\xE4\xB8\x80\xE4\xBA\x8C!\xE4\xB8\x89\xE5\x9B\x9B",             // 一二!三四
        "abcdefgh.ijk",
        "abcdefgh,ijk",
        "abcdefgh)ijk",
    };
    for (const std::string& text : texts)
        for (float width : {50.0f, 60.0f, 75.0f, 100.0f, 130.0f}) {
            const auto lines = Lines(text, width);
            for (std::size_t i = 1; i < lines.size(); ++i) {
                ASSERT_FALSE(lines[i].empty());
                const char32_t first = TextMarkup::DecodeUtf8(lines[i])[0];
                EXPECT_FALSE(TextGenerator::IsNoStart(first)) << text << " @" << width << " line " << i;
            }
        }
    // And no line ends with an opening bracket: 「 moves down with what it opens.
    const auto lines =
        Lines("\xE4\xB8\x80\xE4\xBA\x8C\xE3\x80\x8C\xE4\xB8\x89\xE5\x9B\x9B", 75);  // 一二「三四
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "\xE3\x80\x8C\xE4\xB8\x89\xE5\x9B\x9B");
}

TEST_F(TextWrapTest, TagsTakeNoRoomAndMixedScriptsWrap) {
    EXPECT_EQ(Lines("<b>one</b> <color=red>two</color> three", 120),
              (std::vector<std::string>{"<b>one</b> <color=red>two</color>", "three"}));
    // Latin then CJK: a break is allowed between the two.
    const auto lines = Lines("Level\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89", 90);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 5), "Level");
}

TEST_F(TextWrapTest, AlignmentPlacesTheBlockInTheRect) {
    // One line "Hi" in a 300 x 200 rect whose lower-left is the local origin.
    struct Case {
        TextAnchor anchor;
        int column, row;  // 0 left/top, 1 centre, 2 right/bottom
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
    };
    for (const Case& c : cases) {
        auto* t = MakeText("Hi", 300, 200, 24);
        t->SetAlignment(c.anchor);
        const engine::TextMesh& m = t->Mesh();
        ASSERT_EQ(m.lines.size(), 1u);
        const float w = m.lines[0].width, h = m.lines[0].height;
        const float left = m.vertices[0].position.x + 1;  // glyph box starts 1 px out
        const float expectedLeft = c.column == 0 ? 0 : c.column == 1 ? (300 - w) / 2 : 300 - w;
        EXPECT_NEAR(left, expectedLeft, 3.0f) << static_cast<int>(c.anchor);
        const float lineTop = m.lines[0].baseline + t->font()->Metrics(engine::FontStyle::Normal, 24).ascent;
        const float expectedTop = c.row == 0 ? 200 : c.row == 1 ? (200 + h) / 2 : h;
        EXPECT_NEAR(lineTop, expectedTop, 1.0f) << static_cast<int>(c.anchor);
        engine::SceneObject::DestroyImmediate(&t->Object());
    }
}

TEST_F(TextWrapTest, OverflowTruncateAndBestFit) {
    const std::string paragraph = "one two three four five six seven eight nine ten eleven twelve";
    auto* t = MakeText(paragraph, 120, 60, 24);
    const engine::TextMesh& cut = t->Mesh();
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.lines.size(), 2u) << "two 28 px lines fit in 60";
    // Characters of cut lines draw nothing.
    const std::size_t last = cut.glyphs.size() - 1;
    EXPECT_EQ(cut.vertices[last * 4].position, cut.vertices[last * 4 + 2].position);

    t->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    EXPECT_FALSE(t->Mesh().truncated);
    EXPECT_GT(t->Mesh().lines.size(), 4u);

    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->Mesh().lines.size(), 1u);
    EXPECT_GT(t->Mesh().textWidth, 120);

    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    t->SetBestFit(true, 8, 40);
    const engine::TextMesh& fit = t->Mesh();
    EXPECT_LT(fit.appliedSize, 24);
    EXPECT_GE(fit.appliedSize, 8);
    EXPECT_LE(fit.textHeight, 60.5f);
    EXPECT_FALSE(fit.truncated);
    // One size larger would not fit.
    auto* bigger = MakeText(paragraph, 120, 60, fit.appliedSize + 1);
    bigger->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    EXPECT_GT(bigger->Mesh().textHeight, 60.5f);
}

TEST_F(TextWrapTest, BestFitShrinksRatherThanCutAWord) {
    // A settings caption: at 34 its long word is wider than the line, at 28 it fits.
    const std::string caption = "Personalisierte Werbung";
    const float width = Width("Personalisierte", 28) + 1;
    ASSERT_GT(Width("Personalisierte", 34), width);
    const auto wordsOf = [&](engine::Text* t) {
        const std::u32string cps = TextMarkup::DecodeUtf8(caption);
        std::vector<std::string> out;
        for (const auto& line : t->Mesh().lines) {
            std::u32string s = cps.substr(line.firstChar, line.charCount);
            while (!s.empty() && s.back() == U' ') s.pop_back();
            out.push_back(TextMarkup::EncodeUtf8(s));
        }
        return out;
    };
    auto* t = MakeText(caption, width, 200, 34);
    t->SetBestFit(true, 20, 34);
    EXPECT_EQ(wordsOf(t), (std::vector<std::string>{"Personalisierte", "Werbung"}));
    EXPECT_GE(t->Mesh().appliedSize, 28);
    EXPECT_LT(t->Mesh().appliedSize, 34);
    EXPECT_FALSE(t->Mesh().cutWord);

    // A word too long even at the smallest size still takes the largest size that fits
    // the rect, cut where it must be.
    auto* runOn = MakeText("abcdefghijklmnopqrstuvwxyz", Width("abcdefgh") + 1, 2000, 24);
    runOn->SetBestFit(true, 20, 24);
    EXPECT_EQ(runOn->Mesh().appliedSize, 24);
    EXPECT_GE(runOn->Mesh().lines.size(), 3u);
    EXPECT_TRUE(runOn->Mesh().cutWord);
}

TEST_F(TextWrapTest, DegenerateInputsDoNotBreakLayout) {
    struct Case {
        std::string text;
        float w, h;
        int size;
    };
    const Case cases[] = {
        {"", 100, 100, 24},
        {"text", 0, 0, 24},
        {"text", -50, -50, 24},
        {"text", 100, 100, 0},
        {"text", 100, 100, -3},
        {"text", 100, 100, 100000},
        {"\n\n\n", 100, 100, 24},
        {"   ", 10, 10, 24},
        {std::string(5000, 'x'), 50, 50, 24},
        {"\xFF\xFE\x80", 100, 100, 24},
    };
    for (const Case& c : cases) {
        auto* t = MakeText(c.text, c.w, c.h, c.size);
        const engine::TextMesh& m = t->Mesh();
        EXPECT_EQ(m.vertices.size(), TextMarkup::DecodeUtf8(c.text).size() * 4) << c.text.substr(0, 20);
        Frame();
        engine::SceneObject::DestroyImmediate(&t->Object());
    }
    auto* scaled = MakeText("negative scale", 300, 100);
    scaled->Rect().SetLocalScale({-1, 1});
    auto* flat = MakeText("zero scale", 300, 100);
    flat->Rect().SetLocalScale({0, 0});
    Frame();
}

}  // namespace
