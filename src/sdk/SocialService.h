#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// One row of a leaderboard as the service ranks it: 1 is best, equal values share a rank.
struct ScoreEntry {
    int rank = 0;
    std::int64_t value = 0;
    std::string userId;
};

struct UserProfile {
    std::string userId;
    std::string userName;
};

// The social platform the game logs in to: the local player's account, leaderboards and
// user profiles. Every callback may run before the call returns or later on a thread of
// the service's own; the game hands them to its main loop itself.
class SocialService {
public:
    using AuthCallback = std::function<void(bool success)>;
    // The local player's entry (none when the player has no score there) and the top
    // `count` entries in rank order.
    using ScoresCallback = std::function<void(std::optional<ScoreEntry> own, std::vector<ScoreEntry> top)>;
    // Profiles in the order of the ids asked for; an unknown id gets an empty name.
    using UsersCallback = std::function<void(std::vector<UserProfile> users)>;
    using ReportCallback = std::function<void(bool success)>;

    virtual ~SocialService() = default;

    virtual void Authenticate(AuthCallback done) = 0;
    virtual void LoadScores(const std::string& leaderboardId, int count, ScoresCallback done) = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIds, UsersCallback done) = 0;
    // Keeps the better of the stored and the reported value for the local player.
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t value, ReportCallback done) = 0;
};

}  // namespace sdk
