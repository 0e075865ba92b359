// The content checks only catch faults if their readers do; these fixtures show each
// reader finding the fault it exists for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CaptionList.h"
#include "content/FontSet.h"
#include "content/LanguageFile.h"
#include "content/LanguagesAsset.h"
#include "content/Markup.h"
#include "content/Utf8.h"

namespace content {
namespace {

// One input for LanguageFile::Parse and the outcome it must have.
struct FileCase {
    const char* text;
    const char* problem;  // a part of the one expected problem line, or nullptr for none
};

TEST(LanguageFileReader, ReportsWhatTheGameWouldSilentlyAcceptOrDrop) {
    const FileCase cases[] = {
        {R"({"b": "2", "a": "1"})", nullptr},
        {R"({"a": "x", "a": "y"})", "id \"a\" appears more than once"},
        {R"({"a": 1})", "id \"a\" has a number instead of a text"},
        {R"({"a": {"b": "c"}})", "id \"a\" has an object instead of a text"},
        {R"({"a": ["x"]})", "id \"a\" has an array instead of a text"},
        {R"({"a": null})", "id \"a\" has null instead of a text"},
        {R"(["a"])", "the file holds an array, not an object"},
        {"null", "the file holds null, not an object"},
        {"{}", "holds no ids"},
        {"", "does not parse"},
        {R"({"a": "x",})", "does not parse"},
    };
    // The trace adds the JSON text to a failure, since the rows share the same assertions.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.text);
        const LanguageFile file = LanguageFile::Parse(c.text, "xx.json");
        if (c.problem == nullptr) {
            EXPECT_TRUE(file.Problems().empty());
        } else {
            // Exactly one line, so a fault must not trigger a second report. For {"a": 1} no entry
            // is stored, yet "holds no ids" must not join the message about the number.
            ASSERT_EQ(file.Problems().size(), 1u);
            EXPECT_NE(file.Problems().front().find(c.problem), std::string::npos) << file.Problems().front();
        }
    }
}

// "Well Done" comes before "Red" in the file but after it alphabetically, so a reader that sorted
// its ids would fail here. Looking up "red" shows that case matters.
TEST(LanguageFileReader, KeepsTheFileOrderAndFindsIdsExactly) {
    const LanguageFile file =
        LanguageFile::Parse(R"({"Well Done": "Bravo !", "Red": "rouge", "nested": "x"})", "fr.json");
    ASSERT_EQ(file.Entries().size(), 3u);
    EXPECT_EQ(file.Entries()[0].id, "Well Done");
    EXPECT_EQ(file.Entries()[1].text, "rouge");
    ASSERT_NE(file.Find("Red"), nullptr);
    EXPECT_EQ(file.Find("red"), nullptr);
}

// A text and the four lists Markup::Of must split it into; an empty list means that none of that
// sort may be found.
struct MarkupCase {
    const char* text;
    std::vector<std::string> placeholders, icons, tags, stray;
};

// Placeholders come back sorted: "{1} of {0}" gives {0}, {1}. Tags keep their order in the text,
// as "<a href=privacy>" stays ahead of "</a>", which would sort first. An unclosed "${place"
// yields both "$" and "{" as strays, and brackets around "x y" are strays rather than an icon.
TEST(MarkupReader, SplitsTextIntoPlaceholdersIconsTagsAndStrayCharacters) {
    const MarkupCase cases[] = {
        {"Level {0}", {"{0}"}, {}, {}, {}},
        {"{1} of {0}", {"{0}", "{1}"}, {}, {}, {}},
        {"Your place: ${place}", {"${place}"}, {}, {}, {}},
        {"Slide the ${Red} bar", {"${Red}"}, {}, {}, {}},
        {"Hint: {0} [coin]", {"{0}"}, {"[coin]"}, {}, {}},
        {"Read our <a href=privacy>policy</a>.", {}, {}, {"<a href=privacy>", "</a>"}, {}},
        {"<color=#F65937>red</color>", {}, {}, {"<color=#F65937>", "</color>"}, {}},
        {"Level {0", {}, {}, {}, {"{"}},
        {"place: ${place", {}, {}, {}, {"$", "{"}},
        {"a > b [x y]", {}, {}, {}, {">", "[", "]"}},
        {"Plain text, 100%!", {}, {}, {}, {}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Markup m = Markup::Of(c.text);
        EXPECT_EQ(m.placeholders, c.placeholders);
        EXPECT_EQ(m.icons, c.icons);
        EXPECT_EQ(m.tags, c.tags);
        EXPECT_EQ(m.stray, c.stray);
    }
}

// Malformed input must give no value at all, not the part that could be decoded: the last sample
// begins with a good letter and is still rejected.
TEST(Utf8Reader, DecodesWellFormedTextAndRejectsTheRest) {
    EXPECT_EQ(DecodeUtf8("aé中😀"), std::u32string(U"aé中😀"));
    for (const char* bad :
         {"\xC3", "\xE4\xB8", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "a\xFF"}) {
        EXPECT_FALSE(DecodeUtf8(bad).has_value()) << testing::PrintToString(std::string(bad));
    }
    // A printable character is shown after its number, whereas a line feed gets the number alone
    // so that it cannot break the message.
    EXPECT_EQ(DescribeCodePoint(U'é'), "U+00E9 'é'");
    EXPECT_EQ(DescribeCodePoint(U'\n'), "U+000A");
}

TEST(CaptionListReader, ReadsIdAndKindFromTableRowsOnly) {
    const CaptionList list = CaptionList::Parse(
        "# Caption ids\n\n| Id | Kind | Shown on | Note |\n|---|---|---|---|\n"
        "| `New Game` | button | home | start |\n| `You on place` | label | leaderboard | ${place} |\n"
        "Text that mentions | `Not a row` | here.\n");
    ASSERT_EQ(list.Captions().size(), 2u);
    EXPECT_EQ(list.Captions()[0].id, "New Game");
    EXPECT_EQ(list.Captions()[0].kind, "button");
    EXPECT_EQ(list.Captions()[1].line, 6);
    // Finding no rows is itself a problem, so a changed table layout cannot pass as an empty list.
    EXPECT_FALSE(CaptionList::Parse("no table here").Problems().empty());
}

// Of the three rows only "fr" is complete. The "de" row lacks its name and the 3 is not an object,
// which makes two problems and one language.
TEST(LanguagesAssetReader, ReportsRowsWithoutCodeOrName) {
    const LanguagesAsset asset = LanguagesAsset::Parse(
        R"({"LanguageList": [{"LanguageCode": "fr", "LanguageString": "Français"}, {"LanguageCode": "de"}, 3]})");
    ASSERT_EQ(asset.Languages().size(), 1u);
    EXPECT_EQ(asset.NameOf("fr"), "Français");
    // A language without a usable row has an empty name.
    EXPECT_EQ(asset.NameOf("de"), "");
    EXPECT_EQ(asset.Problems().size(), 2u);
    EXPECT_FALSE(LanguagesAsset::Parse(R"({"Languages": []})").Problems().empty());
}

// Needs the real font files, since it checks which glyphs they hold.
TEST(FontSetCoverage, LatinLanguagesLackCjkAndEachCjkLanguageHasItsFace) {
    const FontSet english("en", 40), korean("ko", 40), japanese("ja", 40);
    ASSERT_TRUE(english.Problems().empty()) << english.Problems().front();
    ASSERT_TRUE(korean.Problems().empty()) << korean.Problems().front();
    // A Vietnamese letter and a Cyrillic one: languages without a CJK face depend on the Latin
    // pair for both.
    EXPECT_TRUE(english.Covers(U'ệ'));
    EXPECT_TRUE(english.Covers(U'Ж'));
    EXPECT_FALSE(english.Covers(U'中'));
    EXPECT_FALSE(english.Covers(U'가'));
    EXPECT_TRUE(korean.Covers(U'가'));
    EXPECT_TRUE(japanese.Covers(U'ア'));
    EXPECT_TRUE(japanese.Covers(U'A'));
    EXPECT_FALSE(japanese.Covers(U'ก'));  // no shipped face has Thai
    // Holds only if widths come from each glyph's own advance; a fixed width per character would
    // make the two equal.
    EXPECT_GT(english.BoldWidth(U"WWWW"), english.BoldWidth(U"iiii"));
    // Advances are summed without kerning, so doubling the text doubles the width exactly.
    EXPECT_EQ(japanese.BoldWidth(U"中中"), 2 * japanese.BoldWidth(U"中"));
}

}  // namespace
}  // namespace content
