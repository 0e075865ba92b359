/*
 * Checks how the current language is chosen, loaded and looked up. DetectLanguage takes the stored
 * preference first and the system locale second, with English as the fallback, while
 * SetCurrentLanguage switches directly and stores the choice. A successful load replaces the
 * dictionary and raises OnLanguageChange; a failed one leaves both alone. All of this is static
 * state, so the fixtures reset it around each test and take their handlers off again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "localisation/MultiLanguageManager.h"
#include "shared/TestSupport.h"

using engine::Prefs;
using MultiLanguage::MultiLanguageManager;

namespace {

// Runs over small test files instead of the shipped ones, and records each language change so that
// tests can check how many loads happened and in which order.
class MultiLanguageTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame(BARS_TEST_DATA "/frame");
        // Registered once per test, with the fixture as the key for removal. The handler stays in
        // place when a test calls ResetGame again, which the fallback test relies on.
        MultiLanguageManager::OnLanguageChange.Add(
            this, [this] { loads.push_back(MultiLanguageManager::CurrentLanguage()); });
    }
    void TearDown() override {
        MultiLanguageManager::OnLanguageChange.Remove(this);
        testsupport::ResetGame();
    }
    // Ignores the result of the lookup: a missing id gives an empty string.
    static std::string Text(const std::string& id) {
        std::string out;
        MultiLanguageManager::GetTranslateString(id, out);
        return out;
    }
    std::vector<std::string> loads;  // the code at each OnLanguageChange
};

struct LocaleCase {
    const char* locale;  // LC_ALL; nullptr: unset
    const char* code;
};

class Detection : public testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override { testsupport::ResetGame(); }  // the shipped language files
    void TearDown() override { testsupport::ResetGame(); }
};

// A detected language is not written to the preferences, so a player who never chose one keeps
// following the system.
TEST_P(Detection, MapsTheSystemLanguageAndStoresNothing) {
    testsupport::LocaleOverride locale(GetParam().locale ? std::optional<std::string>(GetParam().locale)
                                                         : std::nullopt);
    int changes = 0;
    // The handler refers to a local variable, so it has to be removed before the test ends.
    MultiLanguageManager::OnLanguageChange.Add(this, [&] { ++changes; });
    MultiLanguageManager::DetectLanguage();
    MultiLanguageManager::OnLanguageChange.Remove(this);
    EXPECT_EQ(MultiLanguageManager::CurrentLanguage(), GetParam().code);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(MultiLanguageManager::Dictionary.empty());
    EXPECT_FALSE(Prefs::HasKey("Language"));
}

// Ukrainian and Belarusian go to Russian. Bare "zh", Taiwan, Hong Kong and Hant give "zh-tw",
// while China, Singapore and Hans give "zh-cn". A region is otherwise ignored, as with "fr_CA",
// and a language that is not on offer gives "en".
const LocaleCase LOCALES[] = {
    {"uk_UA.UTF-8", "ru"},    {"be_BY.UTF-8", "ru"},    {"ru_RU.UTF-8", "ru"},
    {"zh", "zh-tw"},          {"zh_TW.UTF-8", "zh-tw"}, {"zh_HK.UTF-8", "zh-tw"},
    {"zh_CN.UTF-8", "zh-cn"}, {"zh_SG", "zh-cn"},       {"zh_Hans", "zh-cn"},
    {"zh_Hant_TW", "zh-tw"},  {"fr_CA.UTF-8", "fr"},    {"de_AT", "de"},
    {"id_ID.UTF-8", "id"},    {"ja_JP.UTF-8", "ja"},    {"ko_KR.UTF-8", "ko"},
    {"pt_BR.UTF-8", "pt"},    {"es_MX.UTF-8", "es"},    {"vi_VN", "vi"},
    {"it_IT.UTF-8", "en"},    {"en_GB.UTF-8", "en"},    {"C", "en"},
    {"POSIX", "en"},          {nullptr, "en"},          {"tlh", "en"},
};
INSTANTIATE_TEST_SUITE_P(Locales, Detection, testing::ValuesIn(LOCALES),
                         [](const testing::TestParamInfo<LocaleCase>& p) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique, hence the replacement and the index:
                             // "zh_CN.UTF-8" becomes "zh_CN_UTF_8_6". The null locale needs its
                             // own word, as a string cannot be built from it.
                             std::string name = p.param.locale ? p.param.locale : "unset";
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + "_" + std::to_string(p.index);
                         });

TEST_F(MultiLanguageTest, AStoredChoiceWinsOverTheSystem) {
    testsupport::LocaleOverride locale(std::string("de_DE.UTF-8"));
    Prefs::SetString("Language", "fr");
    MultiLanguageManager::DetectLanguage();
    EXPECT_EQ(MultiLanguageManager::CurrentLanguage(), "fr");
    EXPECT_EQ(Text("Hello"), "Bonjour");
    // A single entry shows that the German of the system was not loaded on the way.
    EXPECT_EQ(loads, std::vector<std::string>{"fr"});
}

TEST_F(MultiLanguageTest, ACodeWithoutAFileOrOfAnotherFormFallsBackToEnglish) {
    // Each of these is treated as a code without a file, and never reaches a path
    // outside the language folder.
    const char* stored[] = {"it",  "../Languages/ru",   "/etc/passwd", "en/../ru", "ru.json",
                            "r u", "abcdefghijklmnopq", "ru\\x",       ".",        "..",
                            "ru\n"};
    for (const char* code : stored) {
        SCOPED_TRACE(code);
        // Each code starts from a clean state, since the previous round has stored "en" and loaded
        // its table.
        testsupport::ResetGame(BARS_TEST_DATA "/frame");
        loads.clear();
        Prefs::SetString("Language", code);
        MultiLanguageManager::DetectLanguage();
        EXPECT_EQ(MultiLanguageManager::CurrentLanguage(), "en");
        // Unlike plain detection, the fallback overwrites the unusable stored code, so the next
        // start finds "en" at once.
        EXPECT_EQ(Prefs::GetString("Language"), "en");
        EXPECT_EQ(Text("Hello"), "Hello");
        EXPECT_EQ(loads, std::vector<std::string>{"en"});
    }
    // Sixteen characters of the right form are a code like any other.
    EXPECT_TRUE(MultiLanguageManager::IsValidCode("abcdefghijklmnop"));
    EXPECT_TRUE(MultiLanguageManager::IsValidCode("zh-tw"));
    EXPECT_FALSE(MultiLanguageManager::IsValidCode(""));
}

// English is the last resort, so when its own file is missing the fallback must not try again,
// which could go on for ever. The code still ends as "en", with an empty dictionary.
TEST_F(MultiLanguageTest, WithoutAnEnglishFileTheFallbackStopsAfterOneTry) {
    testsupport::ResetGame(BARS_TEST_DATA "/frame-no-en");
    testsupport::LogCapture log;
    Prefs::SetString("Language", "it");
    MultiLanguageManager::DetectLanguage();
    EXPECT_EQ(MultiLanguageManager::CurrentLanguage(), "en");
    EXPECT_EQ(Prefs::GetString("Language"), "en");
    EXPECT_EQ(log.Count("Language not found"), 1u);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(MultiLanguageManager::Dictionary.empty());

    // The other languages still load.
    MultiLanguageManager::SetCurrentLanguage("ru");
    EXPECT_EQ(Text("Hello"), "Привет");
}

TEST_F(MultiLanguageTest, SettingTheSameCodeDoesNothingAtAll) {
    // "en" is the code after a reset, before anything is loaded, so even this first call counts as
    // no change: nothing is stored and no file is read.
    MultiLanguageManager::SetCurrentLanguage("en");
    EXPECT_FALSE(Prefs::HasKey("Language"));
    EXPECT_TRUE(loads.empty());

    MultiLanguageManager::SetCurrentLanguage("ru");
    EXPECT_EQ(Prefs::GetString("Language"), "ru");
    EXPECT_EQ(loads, std::vector<std::string>{"ru"});
    EXPECT_EQ(Text("Red"), "красный");
}

// The new code is taken over and stored even though its file is unusable, but the table of the
// last good language goes on serving lookups and no change is announced.
TEST_F(MultiLanguageTest, AnEmptyOrBrokenFileKeepsTheShownLanguage) {
    MultiLanguageManager::SetCurrentLanguage("ru");
    struct Case {
        const char* code;
        bool notFoundLine;  // else the parser's line
    };
    // The first three files parse but offer no table, and share their message with a missing file;
    // the last three are refused by the parser.
    const Case cases[] = {{"empty", true},   {"nulled", true},     {"blank", true},
                          {"broken", false}, {"nonstring", false}, {"array", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        loads.clear();
        testsupport::LogCapture log;
        MultiLanguageManager::SetCurrentLanguage(c.code);
        EXPECT_EQ(MultiLanguageManager::CurrentLanguage(), c.code);
        EXPECT_EQ(Prefs::GetString("Language"), c.code);
        EXPECT_EQ(Text("Hello"), "Привет");  // the previous table stays
        EXPECT_TRUE(loads.empty());
        // Must hold before log.lines[0] is read below, and also rules out a second message about
        // the same file.
        ASSERT_EQ(log.lines.size(), 1u);
        if (c.notFoundLine)
            EXPECT_EQ(log.lines[0], "Language not found");
        else
            EXPECT_NE(log.lines[0].find("does not parse"), std::string::npos) << log.lines[0];
    }
}

TEST_F(MultiLanguageTest, LookupsAreExactAndEmptyWhenMissing) {
    // Loads the table of the current code, which is "en" after the reset, without going through
    // detection.
    MultiLanguageManager::LoadNewLanguage();
    std::string out = "stale";
    EXPECT_TRUE(MultiLanguageManager::GetTranslateString("Red", out));
    EXPECT_EQ(out, "red");
    // Filled again before a lookup that must fail, to show that a miss empties the string instead
    // of leaving the old text.
    out = "stale";
    EXPECT_FALSE(MultiLanguageManager::GetTranslateString("red", out));
    EXPECT_EQ(out, "");
    out = "stale";
    EXPECT_FALSE(MultiLanguageManager::GetTranslateString("", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(MultiLanguageManager::GetTranslateString("Red ", out));
}

TEST_F(MultiLanguageTest, BeforeDetectionEveryLookupFails) {
    EXPECT_EQ(MultiLanguageManager::CurrentLanguage(), "en");
    std::string out;
    EXPECT_FALSE(MultiLanguageManager::GetTranslateString("Red", out));
}

TEST_F(MultiLanguageTest, TheSceneComponentDetectsEachTimeItIsCreated) {
    testsupport::LocaleOverride locale(std::string("ru_RU.UTF-8"));
    {
        engine::Scene scene;
        scene.CreateObject("Language")->AddComponent<MultiLanguageManager>();
        EXPECT_EQ(loads, std::vector<std::string>{"ru"});
    }
    engine::Scene again;
    again.CreateObject("Language")->AddComponent<MultiLanguageManager>();
    // The second detection loads and announces "ru" again although it is already current, unlike
    // SetCurrentLanguage with an unchanged code.
    EXPECT_EQ(loads, (std::vector<std::string>{"ru", "ru"}));
}

}  // namespace
