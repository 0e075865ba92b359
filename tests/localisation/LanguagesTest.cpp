/*
 * Checks the list of languages on offer, first with hand-written JSON that mixes good and bad
 * rows, then with the shipped list against the shipped translation files. The second part goes
 * through the stored "Language" preference and DetectLanguage, the path a saved choice takes, and
 * then looks up captions by id.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "localisation/Languages.h"
#include "localisation/MultiLanguageManager.h"
#include "shared/TestSupport.h"

using MultiLanguage::Language;
using MultiLanguage::Languages;

TEST(Languages, ReadsTheListInOrderAndSkipsBadRows) {
    testsupport::LogCapture log;
    const Languages l = Languages::Parse(
        R"({"LanguageList":[{"LanguageCode":"en","LanguageString":"English"},{"LanguageCode":"../x"},)"
        R"({"LanguageString":"No code"},{"LanguageCode":"ru","LanguageString":"Русский"},)"
        R"({"LanguageCode":"en","LanguageString":"Again"},7]})",
        "test");
    // The first "en" row wins, so its name stays "English" and not "Again".
    EXPECT_EQ(l.LanguageList, (std::vector<Language>{{"en", "English"}, {"ru", "Русский"}}));
    // One line for each dropped row: the code "../x", the row without a code, the repeated "en"
    // and the bare 7.
    EXPECT_EQ(log.lines.size(), 4u);
    ASSERT_TRUE(l.Find("ru"));
    EXPECT_EQ(l.Find("ru")->LanguageString, "Русский");
    EXPECT_EQ(l.Find("fr"), nullptr);

    // The list may also stand at the top of the file, without the "LanguageList" object around it.
    EXPECT_EQ(Languages::Parse(R"([{"LanguageCode":"fr","LanguageString":"Français"}])", "bare")
                  .LanguageList.size(),
              1u);
    EXPECT_TRUE(Languages::Parse("{}", "empty").LanguageList.empty());
    EXPECT_TRUE(Languages::Parse("nonsense", "broken").LanguageList.empty());
}

// Every language on offer has its file with the captions the code asks for by name.
TEST(Languages, ShippedListMatchesTheShippedFiles) {
    testsupport::ResetGame();
    const Languages& shipped = Languages::Get();
    std::vector<std::string> codes;
    for (const Language& l : shipped.LanguageList) codes.push_back(l.LanguageCode);
    // Order counts as well as content, so a language added to the shipped list must be added here
    // at the same place.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "ru", "zh-tw", "zh-cn", "fr", "de", "id", "ja", "ko",
                                               "pt", "es", "vi"}));
    for (const Language& l : shipped.LanguageList) {
        SCOPED_TRACE(l.LanguageCode);
        EXPECT_FALSE(l.LanguageString.empty());
        engine::Prefs::SetString("Language", l.LanguageCode);
        MultiLanguage::MultiLanguageManager::DetectLanguage();
        // A code without a file falls back to "en", so this fails for such a language. For "en"
        // itself the lookups below do the work.
        EXPECT_EQ(MultiLanguage::MultiLanguageManager::CurrentLanguage(), l.LanguageCode);
        for (const char* id : {"Red", "Blue", "Purple", "Yellow", "Orange", "Brown", "Green", "Beginner",
                               "Easy", "Medium", "Hard"}) {
            std::string text;
            EXPECT_TRUE(MultiLanguage::MultiLanguageManager::GetTranslateString(id, text)) << id;
        }
    }
    // Clears the last code stored by the loop, so that later tests do not start in that language.
    testsupport::ResetGame();
}
