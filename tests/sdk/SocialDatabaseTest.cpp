/*
 * These tests run SocialDatabase against real SQLite files, each test in a temporary folder of its
 * own. Most of them open the database, fill a board inside one transaction and compare the ranked
 * rows as a compact string. Users have to be stored before their scores. Others reopen the file to
 * see what was kept, look at it through a plain SQLite connection, or hand over files that must be
 * refused with an error text.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sdk/SocialDatabase.h"

namespace fs = std::filesystem;
using sdk::ScoreEntry;
using sdk::SocialDatabase;

namespace {

class SocialDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("bars-socialdb-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / SocialDatabase::FILE_NAME;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Returns null after recording a failure, because a fatal gtest assertion cannot be used in a
    // function that returns a value. Callers therefore assert on the result before using it.
    std::unique_ptr<SocialDatabase> Open() {
        std::string error;
        auto db = SocialDatabase::Open(file, error);
        EXPECT_TRUE(db) << error;
        return db;
    }
    static void Fill(SocialDatabase& db, const std::string& board,
                     const std::vector<std::pair<std::string, std::int64_t>>& rows) {
        // One transaction covers all rows, which keeps the board of 12,001 scores from needing a
        // commit per row.
        SocialDatabase::Transaction t(db);
        for (const auto& [user, value] : rows) {
            // The user comes first because a score for an unknown user throws.
            db.EnsureUser(user, user);
            db.SetScore(board, user, value);
        }
        t.Commit();
    }
    // Puts rank, user and order into one string, so a single comparison checks all three: ranks 1
    // and 2 for a and b give "1:a 2:b " with a trailing space.
    static std::string Ranks(const std::vector<ScoreEntry>& rows) {
        std::string s;
        for (const ScoreEntry& e : rows) s += std::to_string(e.rank) + ":" + e.userId + " ";
        return s;
    }

    fs::path folder, file;
};

TEST_F(SocialDatabaseTest, RanksAsALeaderboardServiceDoes) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::int64_t>> rows;
        int count;
        std::string top;  // "rank:user " in order
        const char* user;
        int userRank;
    };
    // A rank is one more than the number of better scores. With 50, 40, 40 and 30 the ranks are 1,
    // 2, 2 and 4, since three scores beat the last one.
    const Case cases[] = {
        {"distinct values, best first", {{"c", 10}, {"a", 30}, {"b", 20}}, 10, "1:a 2:b 3:c ", "c", 3},
        {"ties share a rank and the next rank skips",
         {{"a", 50}, {"b", 40}, {"me", 40}, {"d", 30}},
         10,
         "1:a 2:b 2:me 4:d ",
         "me",
         2},
        {"everyone tied is first", {{"x", 7}, {"y", 7}}, 10, "1:x 1:y ", "y", 1},
        {"the count cuts the list", {{"a", 3}, {"b", 2}, {"c", 1}}, 2, "1:a 2:b ", "c", 3},
        {"negative values rank below zero", {{"neg", -5}, {"zero", 0}}, 10, "1:zero 2:neg ", "neg", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = Open();
        ASSERT_TRUE(db);
        // The cases share one file, so rows from the case before would otherwise still be ranked.
        db->Reset("b");
        Fill(*db, "b", c.rows);
        EXPECT_EQ(Ranks(db->Top("b", c.count)), c.top);
        // The own entry does not depend on the list's length: with a count of 2, user c is missing
        // from the top but still has rank 3.
        auto own = db->Entry("b", c.user);
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(own->rank, c.userRank);
    }
}

TEST_F(SocialDatabaseTest, TheOwnRankFarBelowTheTop) {
    auto db = Open();
    ASSERT_TRUE(db);
    std::vector<std::pair<std::string, std::int64_t>> rows;
    // User u0 has the best score and each next one is a point lower, so without ties user number i
    // has rank i + 1.
    for (int i = 0; i < 12000; ++i) {
        std::string id = "u";
        id += std::to_string(i);
        rows.emplace_back(std::move(id), 100000 - i);
    }
    rows.emplace_back("me", 100000 - 9999);  // ties with u9999: rank 10,000
    Fill(*db, "Top 10", rows);
    EXPECT_EQ(db->Entry("Top 10", "me")->rank, 10000);
    EXPECT_EQ(db->Top("Top 10", 10).size(), 10u);
    EXPECT_FALSE(db->Entry("Top 10", "nobody").has_value());
    EXPECT_FALSE(db->Entry("Other", "me").has_value()) << "boards are apart";

    // Two rows are wanted on each side of the player. The tied u9999 counts as one of the two
    // below, and u10000 gets rank 10002 because 10,001 scores beat it. The player was inserted
    // last yet comes before u9999, so ties do not follow the order of insertion.
    const std::vector<ScoreEntry> around = db->Around("Top 10", "me", 2);
    EXPECT_EQ(Ranks(around), "9998:u9997 9999:u9998 10000:me 10000:u9999 10002:u10000 ");
}

TEST_F(SocialDatabaseTest, ReportKeepsTheBestAndSetTakesTheValue) {
    auto db = Open();
    ASSERT_TRUE(db);
    db->EnsureUser("me", "me");
    db->ReportBest("Easy", "me", 40);
    // A lower report must leave 40 in place, while the later 45 replaces it. SetScore has no such
    // rule and may lower the value to 5.
    db->ReportBest("Easy", "me", 30);
    EXPECT_EQ(db->Entry("Easy", "me")->value, 40);
    db->ReportBest("Easy", "me", 45);
    EXPECT_EQ(db->Entry("Easy", "me")->value, 45);
    db->SetScore("Easy", "me", 5);
    EXPECT_EQ(db->Entry("Easy", "me")->value, 5);
    // Reset returns how many scores it removed, so a second call on the emptied board gives 0.
    EXPECT_EQ(db->Reset("Easy"), 1);
    EXPECT_EQ(db->Reset("Easy"), 0);
    EXPECT_TRUE(db->Top("Easy", 10).empty());
    EXPECT_THROW(db->SetScore("Easy", "unknown user", 1), std::runtime_error) << "scores need a user";
}

TEST_F(SocialDatabaseTest, NamesAreDataNeverSql) {
    const std::string sly = "Robert'); DROP TABLE scores;--";
    // Holds a quote, a printf directive, SQLite parameter marks and a UTF-8 character, each of
    // which would be changed or misread if names were pasted into statement text.
    const std::string odd = "na\"me %s ? ?1 \xC3\xA9";
    {
        // The inner scope closes this connection, so the checks below read what was stored in the
        // file.
        auto db = Open();
        ASSERT_TRUE(db);
        Fill(*db, sly, {{sly, 1}, {odd, 2}});
        db->EnsureUser(odd, "changed");  // a known user keeps the name
    }
    auto db = Open();
    ASSERT_TRUE(db);
    EXPECT_EQ(Ranks(db->Top(sly, 10)), "1:" + odd + " 2:" + sly + " ");
    EXPECT_EQ(db->UserName(sly), sly);
    EXPECT_EQ(db->UserName(odd), odd);
    EXPECT_EQ(db->UserName("nobody"), "");
}

TEST_F(SocialDatabaseTest, TheFileIsVersionedAndWriteAhead) {
    // Creates the file with its schema and closes it again before the plain connection opens it.
    Open().reset();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    // Gives the first column of the first row as text, or an empty string when there is no row.
    // The statement is finalized each time because sqlite3_close refuses to close a connection
    // that still has open statements.
    const auto single = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &s, nullptr);
        std::string value;
        if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return value;
    };
    EXPECT_EQ(single("PRAGMA user_version"), std::to_string(SocialDatabase::SCHEMA_VERSION));
    // Write-ahead mode is stored in the database file, so this second connection sees it without
    // setting it.
    EXPECT_EQ(single("PRAGMA journal_mode"), "wal");
    // Marks the file with a schema number above the one this code knows.
    sqlite3_exec(raw, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(raw);

    std::string error;
    EXPECT_FALSE(SocialDatabase::Open(file, error)) << "a newer game's file is left alone";
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

TEST_F(SocialDatabaseTest, FilesThatCannotServeAreRefusedWithAReason) {
    struct Case {
        const char* name;
        // Null means that nothing is prepared and the path leads into a folder that does not
        // exist.
        void (*prepare)(const fs::path& file);
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); }},
        {"a folder in its place", [](const fs::path& f) { fs::create_directories(f); }},
        {"inside a missing folder", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a file or a folder under this name, and remove_all handles
        // both.
        fs::remove_all(file);
        fs::path target = file;
        if (c.prepare)
            c.prepare(file);
        else
            target = folder / "missing" / SocialDatabase::FILE_NAME;
        std::string error;
        EXPECT_FALSE(SocialDatabase::Open(target, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
