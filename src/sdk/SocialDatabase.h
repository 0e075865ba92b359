#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/SocialService.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sdk {

// The desktop social platform's data: users and their scores per leaderboard, one
// SQLite file. Opened with write-ahead logging and a busy time-out, so the game reads
// while the operator's tool writes; the schema carries a version and is brought up to
// date on open. Every statement is prepared once with bound parameters.
//
// Ranks are those of a leaderboard service: higher values are better and equal values
// share a rank (1 + the number of strictly better entries on that board).
class SocialDatabase {
public:
    static constexpr int SCHEMA_VERSION = 1;
    static constexpr const char* FILE_NAME = "social.sqlite3";
    static constexpr int BUSY_TIMEOUT_MS = 1000;

    // Opens (creating when missing) and migrates the file; null with `error` set when the
    // file cannot be opened for writing, is no database, or has a newer schema.
    static std::unique_ptr<SocialDatabase> Open(const std::filesystem::path& file, std::string& error);
    ~SocialDatabase();
    SocialDatabase(const SocialDatabase&) = delete;
    SocialDatabase& operator=(const SocialDatabase&) = delete;

    // The best `count` entries of a board in rank order, ties by user id.
    std::vector<ScoreEntry> Top(const std::string& board, int count);
    std::optional<ScoreEntry> Entry(const std::string& board, const std::string& userId);
    // The entries ranked around a user's: up to `around` on either side, in rank order.
    std::vector<ScoreEntry> Around(const std::string& board, const std::string& userId, int around);
    // Empty when the id is unknown.
    std::string UserName(const std::string& userId);

    // Adds the user when unknown; an existing user keeps their name.
    void EnsureUser(const std::string& userId, const std::string& name);
    // Keeps the better of the stored and the given value.
    void ReportBest(const std::string& board, const std::string& userId, std::int64_t value);
    // Sets the value as given, better or not.
    void SetScore(const std::string& board, const std::string& userId, std::int64_t value);
    // Removes every entry of the board; returns how many there were.
    int Reset(const std::string& board);

    // Groups many writes into one transaction (one fsync); rolls back unless committed.
    class Transaction {
    public:
        explicit Transaction(SocialDatabase& db);
        ~Transaction();
        void Commit();

    private:
        SocialDatabase& db_;
        bool done_ = false;
    };

private:
    class Statement;
    explicit SocialDatabase(sqlite3* db);
    bool Migrate(std::string& error);
    void Exec(const char* sql);
    Statement& Prepared(int which);

    sqlite3* db_;
    std::vector<std::unique_ptr<Statement>> statements_;
};

}  // namespace sdk
