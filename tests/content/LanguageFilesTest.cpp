/*
 * Checks each shipped language file against the English one: the same ids, the same placeholders
 * and markup, and clean text. Each parameterised test reads its own file by language code, while
 * the English file is the shared reference. Most faults are added without stopping, so one run
 * lists them all. A separate test ties English to the ids used in code, and the id comparison
 * extends that to the other languages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content/ContentPaths.h"
#include "content/LanguageFile.h"
#include "content/LanguageTestSupport.h"
#include "content/Markup.h"
#include "content/Utf8.h"

namespace content {
namespace {

class LanguageFiles : public testing::TestWithParam<std::string_view> {
protected:
    LanguageFile Read() const { return LanguageFile::Read(LanguageFilePath(GetParam())); }
};

TEST_P(LanguageFiles, ParseAndHoldExactlyTheEnglishIds) {
    const LanguageFile& english = EnglishFile();
    // Fatal, since comparing against a faulty reference would blame the translations.
    ASSERT_TRUE(english.Problems().empty()) << "en.json: " << english.Problems().front();
    const LanguageFile file = Read();
    for (const std::string& problem : file.Problems()) ADD_FAILURE() << file.Name() << ": " << problem;

    // A set makes the lookups for missing ids simple; repeated ids are already among the file's
    // problems.
    std::set<std::string> ids;
    for (const auto& e : file.Entries()) ids.insert(e.id);
    for (const auto& e : english.Entries()) {
        if (!ids.contains(e.id)) ADD_FAILURE() << file.Name() << ": id \"" << e.id << "\" is missing";
    }
    for (const auto& e : file.Entries()) {
        if (english.Find(e.id) == nullptr) {
            ADD_FAILURE() << file.Name() << ": id \"" << e.id << "\" is not in en.json";
        }
    }
}

// Names what one side has and the other lacks; both lists are sorted.
void ExpectSameTokens(const std::string& where, const char* what, const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual) {
    // Repeats count as well: {0}, {0} in English against a single {0} here reports one {0}
    // missing. set_difference gives meaningful results only for sorted input.
    std::vector<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                        std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    for (const auto& t : missing)
        ADD_FAILURE() << where << ": " << what << " " << t << " of the English text is missing";
    for (const auto& t : extra)
        ADD_FAILURE() << where << ": " << what << " " << t << " is not in the English text";
}

// Joins the tags in text order for the message, with a marker so that an empty list is still
// visible.
std::string Joined(const std::vector<std::string>& tags) {
    std::string out;
    for (const auto& t : tags) out += t;
    return out.empty() ? "(none)" : out;
}

TEST_P(LanguageFiles, KeepThePlaceholdersAndMarkupOfEnglish) {
    const LanguageFile file = Read();
    for (const auto& e : file.Entries()) {
        const std::string where = file.Name() + ": id \"" + e.id + "\"";
        const Markup actual = Markup::Of(e.text);
        for (const auto& c : actual.stray)
            ADD_FAILURE() << where << ": stray '" << c << "' outside any placeholder or tag";
        const std::string* reference = EnglishFile().Find(e.id);
        if (reference == nullptr) continue;  // reported by the id check
        const Markup expected = Markup::Of(*reference);
        // These lists are sorted, so a translation may move its placeholders to suit its grammar.
        ExpectSameTokens(where, "placeholder", expected.placeholders, actual.placeholders);
        ExpectSameTokens(where, "icon", expected.icons, actual.icons);
        // Tags are compared in order, because a closing tag placed before its opening one is a
        // different markup.
        if (expected.tags != actual.tags) {
            ADD_FAILURE() << where << ": tags " << Joined(actual.tags) << " differ from English "
                          << Joined(expected.tags);
        }
    }
}

TEST_P(LanguageFiles, HoldTidyTexts) {
    const LanguageFile file = Read();
    for (const auto& e : file.Entries()) {
        const std::string where = file.Name() + ": id \"" + e.id + "\"";
        // Has to come first: front() and back() below need at least one character.
        if (e.text.empty()) {
            ADD_FAILURE() << where << ": the text is empty";
            continue;
        }
        const auto text = DecodeUtf8(e.text);
        if (!text) {
            ADD_FAILURE() << where << ": the text is not valid UTF-8";
            continue;
        }
        // Also covers the no-break space and the ideographic space, which are easy to miss in an
        // editor.
        auto isSpace = [](char32_t c) { return c == U' ' || c == 0xA0 || c == 0x3000; };
        if (isSpace(text->front()) || isSpace(text->back()))
            ADD_FAILURE() << where << ": space at the start or end";
        // Control characters are refused too, line feeds and tabs included, as is U+FFFD, the mark
        // left by an earlier failed decoding. Each occurrence gets its own failure.
        for (char32_t cp : *text) {
            // Combining marks need shaping the text renderer does not do: write letters precomposed.
            if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0x300 && cp < 0x370) || cp == 0xFFFD) {
                ADD_FAILURE() << where << ": " << DescribeCodePoint(cp) << " does not belong in a caption";
            }
        }
    }
}

// Runs each of the three parameterised tests for the 12 codes, 36 in all. GoogleTest allows only
// letters, digits and underscores in names, so a code such as "zh-tw" cannot serve as one
// unchanged.
INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFiles, testing::ValuesIn(LANGUAGE_CODES), LanguageTestName);

// Ids that code asks for by name, with the placeholder the caller replaces.
struct RequiredId {
    const char* id;
    // Null when no placeholder is checked for the id.
    const char* placeholder;
};

// Lookups are exact, so a spelling such as "Unbelivable!" has to be the same here and in en.json.
const RequiredId REQUIRED_IDS[] = {
    {"Red", nullptr},
    {"Blue", nullptr},
    {"Purple", nullptr},
    {"Yellow", nullptr},
    {"Orange", nullptr},
    {"Brown", nullptr},
    {"Green", nullptr},
    {"Well Done", nullptr},
    {"Unbelivable!", nullptr},
    {"Message 2", nullptr},  // the message panel's first message
    {"None", nullptr},
    {"Amazing", nullptr},
    {"Good", nullptr},
    {"Welldone", nullptr},
    {"You on place", "${place}"},
    {"To use this feature, your account must be connected to ${Google Play}.", "${Google Play}"},
    {"Connect the app to ${Google Play} to participate in the player rating and to be able to continue the "
     "game "
     "on any device associated with your account.",
     "${Google Play}"},
    {"My recommendations for improving the game", nullptr},
    {"Top 10", nullptr},
    {"Beginner", nullptr},
    {"Easy", nullptr},
    {"Medium", nullptr},
    {"Hard", nullptr},
    {"Expert", nullptr},
};

// Only the English text is searched for the placeholder; the markup comparison then requires it of
// the translations.
TEST(EnglishFile, HoldsTheIdsThatCodeAsksFor) {
    for (const RequiredId& r : REQUIRED_IDS) {
        const std::string* text = EnglishFile().Find(r.id);
        if (text == nullptr) {
            ADD_FAILURE() << "en.json: id \"" << r.id << "\" is missing";
        } else if (r.placeholder != nullptr && text->find(r.placeholder) == std::string::npos) {
            ADD_FAILURE() << "en.json: id \"" << r.id << "\": placeholder " << r.placeholder << " is missing";
        }
    }
}

}  // namespace
}  // namespace content
