/*
 * These tests cover the game's app information and the links built from it. The fixture can swap
 * the resource folder for one with a chosen AppInfo.json, or with none, and drops the cached
 * values so that the next use reads again. Links are checked as plain strings for each system, and
 * then through the log that stands in for opening a browser. The remaining tests cover URL
 * escaping, the defaults for unusable data and the fallbacks in leaderboard lookup.
 */
#include "services/Utilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "shared/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using UITemplate::AppInfo;
using UITemplate::Platform;
using UITemplate::Utilities;

class UtilitiesTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        Utilities::ResetForTests();
        // With this set, opened links end up in the log, where a test can compare them, and no
        // browser is started.
        engine::Application::SetHeadlessLinks(true);
    }
    void TearDown() override {
        Utilities::ResetForTests();
        testsupport::ResetGame();
    }
    // A resource folder of its own holding `appInfo` as AppInfo.json (none when empty).
    void UseAppInfo(const std::string& appInfo) {
        folder = fs::temp_directory_path() / ("bars-appinfo-" + std::to_string(::getpid()));
        // The folder name depends on the process alone, so a second call in one test reuses it and
        // must clear the earlier file.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (!appInfo.empty()) std::ofstream(folder / "AppInfo.json") << appInfo;
        engine::Resources::SetRoot(folder);
        // Comes after the new root is set, so that the next AppInfo call loads from this folder
        // and not from values already cached.
        Utilities::ResetForTests();
    }
    fs::path folder;
};

TEST(EscapeURLTest, EscapesAsTheFormEscapingThenSpacesAsPercent20) {
    // Escapes use lowercase hex and work on bytes, so é, two bytes in UTF-8, gives two escapes. A
    // literal plus becomes %2b, which keeps it distinct from a space, written as %20.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"a b+c/é", "a%20b%2bc%2f%c3%a9"},
        {"x y", "x%20y"},
        {"AZaz09.-_~()*", "AZaz09.-_~()*"},
        {"!\"#$%&'", "%21%22%23%24%25%26%27"},
        {",:;<=>?@", "%2c%3a%3b%3c%3d%3e%3f%40"},
        {"[\\]^`{|}", "%5b%5c%5d%5e%60%7b%7c%7d"},
        {"\t\n\x7f", "%09%0a%7f"},
        {"Brisvane: Bars [1.2] Support", "Brisvane%3a%20Bars%20%5b1.2%5d%20Support"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::EscapeURL(c.in), c.out) << c.in;
}

TEST_F(UtilitiesTest, TheShippedAssetHasTheGamesOwnValues) {
    const AppInfo& info = Utilities::AppInfo();
    EXPECT_EQ(info.ShortAppName, "Bars");
    EXPECT_EQ(info.AppName(), "Brisvane: Bars");
    EXPECT_EQ(info.NumCoinForHint, 15);
    EXPECT_EQ(info.NumCoinForSkipGame, 30);
    // These fields must have been filled in; the marker is how the built-in default texts begin.
    for (const std::string* field :
         {&info.BundleId, &info.PlayStorePublisherName, &info.AppStoreId, &info.AppStoreHomepage,
          &info.SupportEmail, &info.PrivacyPolicy, &info.FacebookId, &info.TwitterName})
        EXPECT_EQ(field->find("[YOUR_"), std::string::npos) << *field;
    for (Platform p : {Platform::GameCenter, Platform::PlayGames}) {
        // Lookup falls back to the first entry for an unknown platform, so the returned platform
        // is compared to prove that this one has its own.
        EXPECT_EQ(info.GetLeaderBoardsByPlatform(p).Platform, p);
        for (const char* board : {"Top 10", "Beginner", "Easy", "Medium", "Hard"}) {
            const auto id = info.GetLeaderBoardIdByName(p, board);
            ASSERT_TRUE(id.has_value()) << board;
            // Each name has its own id, not the first one found by default.
            if (std::string(board) != "Top 10") {
                EXPECT_NE(*id, *info.GetLeaderBoardIdByName(p, "Top 10")) << board;
            }
        }
    }
}

TEST_F(UtilitiesTest, LinksAreMadeFromTheFieldsPerPlatform) {
    // Short made-up values make each expected link readable and keep the test independent of the
    // shipped asset.
    UseAppInfo(R"({"ShortAppName": "Bars", "BundleId": "com.x.bars", "PlayStorePublisherName": "Pub",
                   "AppStoreId": "123", "AppStoreHomepage": "https://apps.example/dev/pub",
                   "FacebookId": "fb", "TwitterName": "tw", "SupportEmail": "help@x.example"})");
    using Os = Utilities::Os;
    // Android and iOS get addresses for their store apps, while other systems get an ordinary web
    // page.
    EXPECT_EQ(Utilities::StoreLink(Os::Android), "market://details?id=com.x.bars");
    EXPECT_EQ(Utilities::StoreLink(Os::IOS), "itms-apps://itunes.apple.com/app/id123");
    EXPECT_EQ(Utilities::StoreLink(Os::Other), "https://play.google.com/store/apps/details?id=com.x.bars");
    EXPECT_EQ(Utilities::MoreGamesLink(Os::Android), "https://play.google.com/store/apps/dev?id=Pub");
    EXPECT_EQ(Utilities::MoreGamesLink(Os::IOS), "https://apps.example/dev/pub");
    EXPECT_EQ(Utilities::MoreGamesLink(Os::Other), "https://play.google.com/store/apps/dev?id=Pub");
    const AppInfo& info = Utilities::AppInfo();
    EXPECT_EQ(info.AppStoreShareLink(), "https://apps.apple.com/app/id123");
    EXPECT_EQ(info.FacebookLink(), "https://www.facebook.com/fb");
    EXPECT_EQ(info.TwitterLink(), "https://twitter.com/tw");

    // An empty body still leaves its parameter in the link.
    EXPECT_EQ(Utilities::MailLink("x y", ""), "mailto:help@x.example?subject=x%20y&body=");
    // The ampersand and equals sign are escaped, otherwise they would start a new parameter or
    // split one within the mail link.
    EXPECT_EQ(Utilities::MailLink("a&b", "c=d"), "mailto:help@x.example?subject=a%26b&body=c%3dd");
}

TEST_F(UtilitiesTest, EveryLinkGoesThroughOpenURL) {
    testsupport::LogCapture log;
    Utilities::OpenStore();
    Utilities::ShowMoreGames();
    Utilities::OpenFacebookPage();
    Utilities::OpenTwitterPage();
    Utilities::OpenPrivacyPolicy();
    // The version in the support subject comes from here, while its name comes from the app
    // information.
    engine::Application::SetIdentity("Bars", "1.2");
    Utilities::ContactUs(Utilities::SupportSubject(), "");
    const AppInfo& info = Utilities::AppInfo();
    // The whole log is compared, so the order counts and an extra or missing line fails. The store
    // entries are the web links, as expected on a system that is neither Android nor iOS.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "OpenURL: " + info.PlayStoreShareLink(),
                             "OpenURL: " + info.PlayStoreHomepage(),
                             "OpenURL: " + info.FacebookLink(),
                             "OpenURL: " + info.TwitterLink(),
                             "OpenURL: " + info.PrivacyPolicy,
                             "OpenURL: mailto:" + info.SupportEmail +
                                 "?subject=Brisvane%3a%20Bars%20%5b1.2%5d%20Support&body=",
                         }));
}

TEST_F(UtilitiesTest, AMissingOrBrokenAssetGivesDefaultsAndIsTriedAgain) {
    // In turn: no file, an array where an object is needed, text where a number is needed, and an
    // unknown platform name. Each must give the complete defaults and a log line.
    for (const std::string& broken :
         {std::string(), std::string("[1, 2]"), std::string(R"({"NumCoinForHint": "x"})"),
          std::string(R"({"LeaderBoards": [{"Platform": "Arcade"}]})")}) {
        SCOPED_TRACE(broken);
        UseAppInfo(broken);
        testsupport::LogCapture log;
        const AppInfo& info = Utilities::AppInfo();
        EXPECT_EQ(info.ShortAppName, "[YOUR_APP_NAME]");
        EXPECT_EQ(info.NumCoinForHint, 15);
        EXPECT_EQ(info.NumCoinForSkipGame, 30);
        EXPECT_TRUE(log.Contains("AppInfo"));
    }
    // Once the resource is there, the next use loads it.
    std::ofstream(folder / "AppInfo.json") << R"({"NumCoinForHint": 20})";
    // Nothing was reset since the last failed load, so getting 20 here shows that a failure is not
    // cached.
    EXPECT_EQ(Utilities::AppInfo().NumCoinForHint, 20);
    EXPECT_EQ(Utilities::AppInfo().NumCoinForSkipGame, 30);  // left out: the default
}

TEST(AppInfoTest, LeaderBoardLookupFallsBackToTheFirstEntryAndTheFirstId) {
    AppInfo gameCenterOnly;
    gameCenterOnly.LeaderBoards = {{Platform::GameCenter, {{"Top 10", "gc.top"}, {"Easy", "gc.easy"}}}};
    // Copied before the second platform is added, so the first object keeps its single entry.
    AppInfo both = gameCenterOnly;
    both.LeaderBoards.push_back({Platform::PlayGames, {{"Top 10", "pg.top"}, {"Easy", "pg.easy"}}});
    AppInfo emptyEntry;
    // The platform is found but has no boards, so there is no first id to fall back to.
    emptyEntry.LeaderBoards = {{Platform::PlayGames, {}}};
    const AppInfo none;

    // The two fallbacks work one after the other: an unknown platform uses the first entry, then
    // an unknown name uses that entry's first id. Asking for Easy on the missing platform
    // therefore still finds gc.easy, and only an empty list gives no value.
    const struct {
        const AppInfo* info;
        Platform platform;
        const char* name;
        std::optional<std::string> id;
    } cases[] = {
        {&gameCenterOnly, Platform::PlayGames, "Easy", "gc.easy"},  // the only entry is searched
        {&gameCenterOnly, Platform::GameCenter, "Hard", "gc.top"},  // no such name: the first id
        {&gameCenterOnly, Platform::GameCenter, "easy", "gc.top"},  // names match exactly
        {&both, Platform::PlayGames, "Easy", "pg.easy"},
        {&both, Platform::GameCenter, "Easy", "gc.easy"},
        {&emptyEntry, Platform::PlayGames, "Top 10", std::nullopt},
        {&none, Platform::GameCenter, "Top 10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.info->GetLeaderBoardIdByName(c.platform, c.name), c.id) << c.name;
    // With no entries at all the lookup still returns a usable entry, one without boards.
    EXPECT_TRUE(none.GetLeaderBoardsByPlatform(Platform::PlayGames).LeaderBoards.empty());
}

}  // namespace
