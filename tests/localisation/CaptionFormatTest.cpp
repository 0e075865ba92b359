/*
 * Checks how numbered marks in a caption are replaced by values, first on plain text through Fill,
 * then through Format, which takes the text from the current language or from a given fallback.
 */
#include "localisation/CaptionFormat.h"

#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "localisation/MultiLanguageManager.h"
#include "shared/TestSupport.h"

namespace {

using MultiLanguage::CaptionFormat;

TEST(CaptionFormatTest, MarksAreFilledInOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    } const cases[] = {
        {"Level {0}", {"7"}, "Level 7"},
        {"{0}/{1}", {"3", "50"}, "3/50"},
        {"{1} of {0}, {1} again", {"a", "b"}, "b of a, b again"},
        {"{0}", {"{1}", "x"}, "{1}"},  // a value that looks like a mark stays as it is
        {"no marks", {"1"}, "no marks"},
        {"{0} {1}", {"only one"}, "only one {1}"},  // a mark without a value stays
    };
    for (const Case& c : cases) EXPECT_EQ(CaptionFormat::Fill(c.text, c.values), c.filled) << c.text;
}

TEST(CaptionFormatTest, TheLanguagesTextOrTheFallback) {
    // The language is shared state, so the game is reset before and after the test.
    testsupport::ResetGame();
    engine::Prefs::SetString("Language", "de");
    MultiLanguage::MultiLanguageManager::SetCurrentLanguage("de");
    // The fallback alone would give "5", so the longer result proves the German text was used.
    EXPECT_EQ(CaptionFormat::Format("Best Possible", {"5"}, "{0}"), "Bestmöglich: 5");
    EXPECT_EQ(CaptionFormat::Format("No Such Caption", {"5"}, "({0})"), "(5)");
    testsupport::ResetGame();
}

}  // namespace
