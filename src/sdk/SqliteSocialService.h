#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/SocialDatabase.h"
#include "sdk/SocialService.h"

namespace sdk {

// The desktop's social platform: a SQLite file in the data folder. The local player's
// account is the system user's name. Authentication opens the file (once; later calls
// reuse it) and succeeds exactly when it could be opened for writing. Answers come back
// inside the call.
class SqliteSocialService : public SocialService {
public:
    SqliteSocialService(std::filesystem::path file, std::string localUser);

    // The data folder's database file; ":memory:" (SQLite's own in-memory database) for no
    // folder or one that engine::DataFolder refuses.
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder);
    // The system user's login name ($USER when the user database has none; "player" last).
    static std::string SystemUserName();

    void Authenticate(AuthCallback done) override;
    void LoadScores(const std::string& leaderboardId, int count, ScoresCallback done) override;
    void LoadUsers(const std::vector<std::string>& userIds, UsersCallback done) override;
    void ReportScore(const std::string& leaderboardId, std::int64_t value, ReportCallback done) override;

    const std::string& LocalUser() const { return localUser_; }

private:
    // The open database, opening it on first use; null (logged) when it cannot be.
    SocialDatabase* Database();

    std::filesystem::path file_;
    std::string localUser_;
    std::mutex mutex_;  // callers may come from any thread
    std::unique_ptr<SocialDatabase> db_;
};

}  // namespace sdk
