/*
 * Answers requests for log-in, scores, user names and score reports from a local SQLite database.
 * Each request takes mutex_, gets the connection from Database(), which opens it on first need,
 * runs its queries and releases the lock before calling back. Exceptions from those queries are
 * logged and become a failed or empty answer.
 */
#include "sdk/SqliteSocialService.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "engine/DataFolder.h"

#include "engine/Log.h"

namespace sdk {

// Nothing is opened here; a bad path shows only at the first request.
SqliteSocialService::SqliteSocialService(std::filesystem::path file, std::string localUser)
    : file_(std::move(file)), localUser_(std::move(localUser)) {}

std::filesystem::path SqliteSocialService::FileIn(const std::filesystem::path& dataFolder) {
    // No folder, or one the preferences refuse too (another user's, or open to all): the
    // scores live in memory, not in the working folder or someone else's.
    if (dataFolder.empty() || !engine::DataFolder::Problem(dataFolder).empty()) return ":memory:";
    return dataFolder / SocialDatabase::FILE_NAME;
}

std::string SqliteSocialService::SystemUserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A zero result with `found` null means the user has no entry, so both are tested. The name
    // points into `buffer`; returning it as a std::string copies it before the buffer is freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "player";
}

// Call with mutex_ held, since db_ is read and set without a lock of its own. A failure leaves db_
// null, so the next request tries to open the file again.
SocialDatabase* SqliteSocialService::Database() {
    if (db_) return db_.get();
    std::string error;
    db_ = SocialDatabase::Open(file_, error);
    if (!db_) {
        engine::Log::Info("Social database " + file_.string() + " cannot be opened: " + error);
        return nullptr;
    }
    try {
        db_->EnsureUser(localUser_, localUser_);
    } catch (const std::exception& e) {
        engine::Log::Info("Social database " + file_.string() + ": " + e.what());
        // A database that cannot take the local user's row is closed again, so Authenticate
        // reports failure for it too.
        db_.reset();
    }
    return db_.get();
}

void SqliteSocialService::Authenticate(AuthCallback done) {
    bool ok;
    {
        std::lock_guard lock(mutex_);
        ok = Database() != nullptr;
    }
    // Called outside the lock: mutex_ is not recursive, so a callback that made another request
    // here would otherwise deadlock.
    done(ok);
}

void SqliteSocialService::LoadScores(const std::string& leaderboardId, int count, ScoresCallback done) {
    std::optional<ScoreEntry> own;
    std::vector<ScoreEntry> top;
    {
        std::lock_guard lock(mutex_);
        if (SocialDatabase* db = Database()) {
            try {
                top = db->Top(leaderboardId, count);
                own = db->Entry(leaderboardId, localUser_);
            } catch (const std::exception& e) {
                engine::Log::Info("Social database: scores of " + leaderboardId + ": " + e.what());
                // Both results are dropped together: when Entry throws, `top` is already filled
                // and would go out without the player's own entry.
                top.clear();
                own.reset();
            }
        }
    }
    done(std::move(own), std::move(top));
}

void SqliteSocialService::LoadUsers(const std::vector<std::string>& userIds, UsersCallback done) {
    std::vector<UserProfile> users;
    users.reserve(userIds.size());
    {
        std::lock_guard lock(mutex_);
        SocialDatabase* db = Database();
        for (const std::string& id : userIds) {
            UserProfile p{id, ""};
            // Caught per id, so one failed lookup leaves that name empty and the rest still follow
            // in order.
            try {
                if (db) p.userName = db->UserName(id);
            } catch (const std::exception& e) {
                engine::Log::Info("Social database: user " + id + ": " + e.what());
            }
            users.push_back(std::move(p));
        }
    }
    done(std::move(users));
}

void SqliteSocialService::ReportScore(const std::string& leaderboardId, std::int64_t value,
                                      ReportCallback done) {
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        if (SocialDatabase* db = Database()) {
            try {
                db->ReportBest(leaderboardId, localUser_, value);
                // Reached when ReportBest returns without throwing, so a value below the stored
                // best also counts as a success.
                ok = true;
            } catch (const std::exception& e) {
                engine::Log::Info("Social database: report to " + leaderboardId + ": " + e.what());
            }
        }
    }
    done(ok);
}

}  // namespace sdk
