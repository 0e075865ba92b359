#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "sdk/SocialService.h"
#include "shared/GameState.h"

namespace UITemplate {

// The game's side of the social platform: login, the save-loading step after it, the
// leaderboard ids and the scores for the leaderboard screen. Nothing talks to the
// service unless the player record's GooglePlayMessageAllowed is on. Every answer of the
// service is handed to the main loop before the game sees it, whichever thread it came on.
//
// The component (one per run, on the GameManager object) connects on its first frame
// when the player allowed it, sets SaveLoaded whenever OnSaveLoadFromCloud is raised, and
// reports the package's stars when play hands over to the level-clear or end-game screen.
class SocialFunctions : public engine::Cloneable<SocialFunctions> {
public:
    static constexpr const char* SaveName = "GameSave";
    // How many entries a leaderboard screen asks for.
    static constexpr int TOP_COUNT = 10;

    using ScoresCallback =
        std::function<void(std::optional<sdk::ScoreEntry> score, std::vector<sdk::ScoreEntry> scores,
                           std::vector<sdk::UserProfile> users)>;

    // Raised when the save-loading step has finished, whether the login worked or not.
    static inline engine::Event<> OnSaveLoadFromCloud;
    // Set by the live component on OnSaveLoadFromCloud; never cleared during a run.
    static inline bool SaveLoaded = false;

    static SocialFunctions* Instance() { return _instance; }

    // The service the game talks to; none means every login fails.
    static void SetService(std::shared_ptr<sdk::SocialService> service);
    static std::shared_ptr<sdk::SocialService> Service() { return _service; }

    // Logs in, then finishes the save-loading step (also when the login failed).
    static void ConnectWithSave();
    // The service's leaderboard id for a leaderboard type ("Top 10" or a package's
    // LevelGroupName). On the desktop the type itself is the id, so each type keeps its
    // own board.
    static std::string GetLeaderBoardName(const std::string& leaderBoardType);
    // With the player's consent: logs in once, then calls back once with the player's
    // entry, the top entries and their users' profiles. Without consent, or when the
    // login fails, it never calls back.
    static void GetScores(const std::string& leaderboardName, ScoresCallback callback);
    // Kept for the end-game screen's final score; sends nothing.
    static void ReportProgress(const std::string& leaderBoardType, std::int64_t score);
    // With the player's consent, sends the current package's total stars to that
    // package's leaderboard (the service keeps the best), so the package boards rank
    // something. Called when a level is won.
    static void ReportPackageStars();
    // The record lives on this device only; no cloud copy is written.
    static void SaveGame(const std::string& data);
    // No cloud copy to fetch: the step ends at once.
    static void LoadSaveGame();

    // Back to the start of a run: no instance, no service, SaveLoaded off. For tests.
    static void ResetForTests();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Login(sdk::SocialService::AuthCallback callback);
    static void GetUsers(const std::vector<sdk::ScoreEntry>& scores,
                         sdk::SocialService::UsersCallback callback);
    void SocialFunctionsOnSaveLoadFromCloud();
    void GameManagerOnGameStateChanged(GameState last, GameState next);

    static inline SocialFunctions* _instance = nullptr;
    static inline std::shared_ptr<sdk::SocialService> _service;
    bool _duplicate = false;
};

}  // namespace UITemplate
