/*
 * Runs two checks for each entry of LANGUAGE_CODES: that the fonts built for a language cover the
 * code points of its texts, and that captions of width-limited kinds fit their room. Texts come
 * from the language's own file, while the caption list gives the kind of each id and WIDTH_RULES
 * gives the size and room for that kind. Text that is not well-formed UTF-8 is passed over in both
 * checks.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "content/CaptionList.h"
#include "content/ContentPaths.h"
#include "content/FontSet.h"
#include "content/LanguageFile.h"
#include "content/LanguageTestSupport.h"
#include "content/LanguagesAsset.h"
#include "content/Utf8.h"

namespace content {
namespace {

// The set limits the report to one failure per missing code point and call: a text that holds the
// same uncovered letter ten times reports it once.
void ExpectCovered(const FontSet& fonts, const std::string& where, const std::string& text) {
    const auto decoded = DecodeUtf8(text);
    if (!decoded) return;  // reported by the tidiness check
    std::set<char32_t> reported;
    for (char32_t cp : *decoded) {
        if (!fonts.Covers(cp) && reported.insert(cp).second) {
            ADD_FAILURE() << where << ": " << DescribeCodePoint(cp) << " is in none of " << fonts.Describe();
        }
    }
}

class LanguageFonts : public testing::TestWithParam<std::string_view> {};

TEST_P(LanguageFonts, DrawEveryCharacterOfEveryText) {
    const FontSet fonts(GetParam(), 40);
    // Stop at a font problem, so that it is not buried under coverage failures.
    ASSERT_TRUE(fonts.Problems().empty()) << fonts.Problems().front();
    const LanguageFile file = LanguageFile::Read(LanguageFilePath(GetParam()));
    for (const auto& e : file.Entries()) ExpectCovered(fonts, file.Name() + ": id \"" + e.id + "\"", e.text);
    // The language screen draws each language's name in that language's own fonts.
    const std::string name = LanguagesAsset::Read(LanguagesAssetPath()).NameOf(GetParam());
    // An unlisted code gives an empty name, which leaves nothing to check here.
    ExpectCovered(fonts, "Languages.json: the name of " + std::string(GetParam()), name);
}

// Caption kinds whose width is limited: the bold size they are drawn at and the room they have.
struct WidthRule {
    int pixelSize;
    int maxWidth;
};

const std::map<std::string, WidthRule> WIDTH_RULES = {
    {"button", {40, 420}},   // a 520 px pill with 50 px padding on each side
    {"title", {56, 480}},    // title bar between the back button and the coins
    {"heading", {56, 600}},  // card heading
};

TEST_P(LanguageFonts, FitButtonsTitlesAndHeadings) {
    const CaptionList captions = CaptionList::Read(CaptionListPath());
    ASSERT_TRUE(captions.Problems().empty()) << "docs/captions.md " << captions.Problems().front();
    const LanguageFile file = LanguageFile::Read(LanguageFilePath(GetParam()));
    std::map<int, std::unique_ptr<FontSet>> fontsBySize;
    for (const auto& [kind, rule] : WIDTH_RULES) {
        // Rules of equal size share one font set: three kinds need only two sets, at 40 px and 56
        // px. A new key starts as a null pointer, filled on the next line.
        auto& fonts = fontsBySize[rule.pixelSize];
        if (!fonts) fonts = std::make_unique<FontSet>(GetParam(), rule.pixelSize);
        ASSERT_TRUE(fonts->Problems().empty()) << fonts->Problems().front();
    }
    for (const auto& caption : captions.Captions()) {
        const auto rule = WIDTH_RULES.find(caption.kind);
        const std::string* text = file.Find(caption.id);
        // A kind without a rule has no limit, and an id absent from this language has no text to
        // measure.
        if (rule == WIDTH_RULES.end() || text == nullptr) continue;
        const auto decoded = DecodeUtf8(*text);
        if (!decoded) continue;
        // The loop above filled a set for each size in WIDTH_RULES, so this pointer is not null.
        const int width = fontsBySize[rule->second.pixelSize]->BoldWidth(*decoded);
        EXPECT_LE(width, rule->second.maxWidth)
            << file.Name() << ": id \"" << caption.id << "\" (" << caption.kind << ") \"" << *text << "\" is "
            << width << " px wide in bold " << rule->second.pixelSize << " px; the room is "
            << rule->second.maxWidth << " px";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFonts, testing::ValuesIn(LANGUAGE_CODES), LanguageTestName);

}  // namespace
}  // namespace content
