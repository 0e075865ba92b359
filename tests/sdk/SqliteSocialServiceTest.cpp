/*
 * These tests cover the social service that keeps scores in a local SQLite file. They follow a
 * player from login through reporting and loading scores, then check logins that must fail and the
 * switch to a database in memory. The service calls back before its methods return, so results can
 * be read straight after a call. One test goes through SocialFunctions instead, where the
 * main-thread queue must be drained before the outcome is visible.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/MainThread.h"
#include "progress/Scores.h"
#include "sdk/SqliteSocialService.h"
#include "services/SocialFunctions.h"
#include "shared/TestSupport.h"

namespace fs = std::filesystem;
using sdk::ScoreEntry;
using sdk::SqliteSocialService;

namespace {

class SqliteSocialServiceTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        UITemplate::SocialFunctions::ResetForTests();
        folder = fs::temp_directory_path() / ("bars-socialsvc-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // Work still queued runs now, before the state it may use is reset and the folder removed.
        engine::MainThread::Drain();
        UITemplate::SocialFunctions::ResetForTests();
        testsupport::ResetGame();
        fs::remove_all(folder);
    }
    // The callback writes to local variables by reference, which is valid only because the answer
    // comes before Authenticate returns. The separate flag tells a refused login from a callback
    // that never ran.
    static bool Authenticates(SqliteSocialService& service) {
        bool result = false, called = false;
        service.Authenticate([&](bool ok) {
            called = true;
            result = ok;
        });
        EXPECT_TRUE(called) << "the desktop service answers inside the call";
        return result;
    }
    fs::path folder;
};

TEST_F(SqliteSocialServiceTest, AuthenticatesWhenTheFileOpensAndKnowsTheLocalPlayer) {
    SqliteSocialService service(SqliteSocialService::FileIn(folder), "alice");
    EXPECT_TRUE(Authenticates(service));
    EXPECT_TRUE(fs::exists(folder / "social.sqlite3"));

    bool reported = false;
    service.ReportScore("Easy", 12, [&](bool ok) { reported = ok; });
    // The lower value arrives last, so keeping the latest report instead of the best would show up
    // as 9 below.
    service.ReportScore("Easy", 9, [](bool) {});
    EXPECT_TRUE(reported);

    std::optional<ScoreEntry> own;
    std::vector<ScoreEntry> top;
    service.LoadScores("Easy", 10, [&](auto o, auto t) {
        own = o;
        top = t;
    });
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->rank, 1);
    EXPECT_EQ(own->value, 12) << "a worse report leaves the best";
    ASSERT_EQ(top.size(), 1u);

    std::vector<sdk::UserProfile> users;
    // An unknown id still takes its place in the answer, with an empty name, so results line up
    // with the ids asked for.
    service.LoadUsers({"alice", "ghost"}, [&](auto u) { users = u; });
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].userName, "alice");
    EXPECT_EQ(users[1].userName, "");
    EXPECT_FALSE(SqliteSocialService::SystemUserName().empty());
}

TEST_F(SqliteSocialServiceTest, ABrokenFileFailsTheLoginWithTheLogLinesAndIsLeftAsItWas) {
    const fs::path file = SqliteSocialService::FileIn(folder);
    // Bytes that do not start with SQLite's header, so the file cannot be taken for a database.
    const std::string garbage(8192, '\x7f');
    std::ofstream(file, std::ios::binary) << garbage;

    UITemplate::SocialFunctions::SetService(std::make_shared<SqliteSocialService>(file, "alice"));
    int raised = 0;
    // Registered under this fixture's address and removed under the same key further down, before
    // the counter it refers to goes out of scope.
    UITemplate::SocialFunctions::OnSaveLoadFromCloud.Add(this, [&] { ++raised; });
    testsupport::LogCapture log;
    UITemplate::SocialFunctions::ConnectWithSave();
    // The end of the login is handled on the main thread's queue, so the log and the counter are
    // checked only after this.
    engine::MainThread::Drain();
    UITemplate::SocialFunctions::OnSaveLoadFromCloud.Remove(this);

    EXPECT_TRUE(log.Contains("Social database " + file.string() + " cannot be opened"));
    EXPECT_EQ(log.Count("Not Success Login GameCenter"), 1u);
    EXPECT_EQ(raised, 1) << "the save-loading step still ends";

    // A failed login must not recreate or repair the file, so its bytes are compared with what was
    // written.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), garbage);
}

TEST_F(SqliteSocialServiceTest, AReadOnlyFileFailsTheLogin) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    const fs::path file = SqliteSocialService::FileIn(folder);
    {
        // A first login creates a valid database, so the later failure comes from the permissions
        // and not from a missing or damaged file.
        SqliteSocialService first(file, "alice");
        ASSERT_TRUE(Authenticates(first));
    }
    fs::permissions(file, fs::perms::owner_read);
    // The folder loses its write permission too, since SQLite in write-ahead mode creates helper
    // files beside the database.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    SqliteSocialService service(file, "alice");
    testsupport::LogCapture log;
    EXPECT_FALSE(Authenticates(service));
    EXPECT_TRUE(log.Contains("cannot be opened"));
    // Deleting the database needs write permission on its folder, so TearDown could not clean up
    // without this.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(SqliteSocialServiceTest, AFolderThePreferencesRefuseKeepsTheScoresInMemory) {
    EXPECT_EQ(SqliteSocialService::FileIn(folder), folder / "social.sqlite3");
    EXPECT_EQ(SqliteSocialService::FileIn({}), ":memory:") << "not a file in the working folder";
    fs::permissions(folder, fs::perms::all);  // anyone may write here
    // The same folder was accepted two checks earlier; only its permissions have changed.
    EXPECT_EQ(SqliteSocialService::FileIn(folder), ":memory:");
    SqliteSocialService service(SqliteSocialService::FileIn(folder), "alice");
    // Login still works in memory, and the next check shows that no file was written to the
    // refused folder.
    EXPECT_TRUE(Authenticates(service));
    EXPECT_FALSE(fs::exists(folder / "social.sqlite3"));
}

}  // namespace
