/*
 * Connects the game to a replaceable social service through static functions, with one live
 * component that reacts to game events. Requests go through Login first, and their answers come
 * back through OnMainLoop, so the code after each step runs later than the call that asked for it.
 * Start leads through ConnectWithSave to OnSaveLoadFromCloud, which sets SaveLoaded. A won level
 * leads to ReportPackageStars.
 */
#include "services/SocialFunctions.h"

#include <exception>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/SceneObject.h"
#include "flow/GameManager.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"

namespace UITemplate {
namespace {

// Wraps a service callback so that it runs on the main loop, whenever and wherever the
// service calls it. A synchronous answer therefore arrives on the next frame, never
// inside the caller's stack, and a login never recurses into the request after it.
template <class... Args>
std::function<void(Args...)> OnMainLoop(std::function<void(Args...)> callback) {
    // The posted task holds its own copy of the callback and takes over the arguments, so it
    // depends on nothing from the service's call once that has returned.
    return [callback = std::move(callback)](Args... args) {
        engine::MainThread::Post(
            [callback, ... args = std::move(args)]() mutable { callback(std::move(args)...); });
    };
}

bool Allowed() {
    return Scores::Instance().GooglePlayMessageAllowed;
}

}  // namespace

void SocialFunctions::SetService(std::shared_ptr<sdk::SocialService> service) {
    _service = std::move(service);
}

void SocialFunctions::Login(sdk::SocialService::AuthCallback callback) {
    auto done = OnMainLoop(std::move(callback));
    // Without a service the failure takes the same posted route as a real answer, so callers can
    // rely on one order of events.
    if (!_service) {
        engine::Log::Info("Social service: none installed");
        done(false);
        return;
    }
    _service->Authenticate(std::move(done));
}

void SocialFunctions::ConnectWithSave() {
    // Both outcomes end in OnSaveLoadFromCloud: success through LoadSaveGame, failure directly.
    // Code waiting for the save step is therefore not held up by a failed login.
    Login([](bool success) {
        if (success) {
            LoadSaveGame();
            return;
        }
        engine::Log::Info("Not Success Login GameCenter");
        OnSaveLoadFromCloud.Raise();
    });
}

std::string SocialFunctions::GetLeaderBoardName(const std::string& leaderBoardType) {
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::Desktop:
            return leaderBoardType;
    }
    return "";
}

void SocialFunctions::GetUsers(const std::vector<sdk::ScoreEntry>& scores,
                               sdk::SocialService::UsersCallback callback) {
    std::vector<std::string> ids;
    ids.reserve(scores.size());
    for (const sdk::ScoreEntry& s : scores) ids.push_back(s.userId);
    auto done = OnMainLoop(std::move(callback));
    if (!_service) {
        done({});
        return;
    }
    _service->LoadUsers(ids, std::move(done));
}

// Chains three requests: login, scores, then the profiles of the top entries. The callback is
// carried through each step and runs after the last one.
void SocialFunctions::GetScores(const std::string& leaderboardName, ScoresCallback callback) {
    if (!Allowed()) return;
    Login([leaderboardName, callback = std::move(callback)](bool success) {
        // The service is checked again because this runs later, when it may have been replaced or
        // reset.
        if (!success || !_service) return;
        _service->LoadScores(
            leaderboardName, TOP_COUNT,
            OnMainLoop(sdk::SocialService::ScoresCallback(
                [callback](std::optional<sdk::ScoreEntry> own, std::vector<sdk::ScoreEntry> top) {
                    GetUsers(top, [callback, own, top](std::vector<sdk::UserProfile> users) {
                        // The screen pairs entries and profiles by index.
                        users.resize(top.size());
                        // Makes both lists equally long: three entries with one profile get two
                        // blank profiles added, and surplus profiles are cut.
                        callback(own, top, std::move(users));
                    });
                })));
    });
}

void SocialFunctions::ReportProgress(const std::string&, std::int64_t) {}

void SocialFunctions::ReportPackageStars() {
    if (!Allowed()) return;
    std::string board;
    std::int64_t stars = 0;
    // Board and stars are read before the login, so the report still belongs to the package just
    // won if the current package changes while the login is pending.
    try {
        const LevelGroup& group = Scores::Instance().CurrentLevelGroup();
        board = GetLeaderBoardName(group.LevelGroupName);
        stars = group.GetAllNumStarInWorld();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("No package stars to report: ") + e.what());
        return;
    }
    Login([board, stars](bool success) {
        if (!success || !_service) return;
        _service->ReportScore(board, stars, OnMainLoop(sdk::SocialService::ReportCallback([board](bool ok) {
                                  if (!ok) engine::Log::Info("Stars not reported to " + board);
                              })));
    });
}

void SocialFunctions::SaveGame(const std::string&) {}

void SocialFunctions::LoadSaveGame() {
    OnSaveLoadFromCloud.Raise();
}

void SocialFunctions::ResetForTests() {
    _instance = nullptr;
    _service.reset();
    SaveLoaded = false;
}

// A second component marks itself before asking for its object's destruction. The mark keeps its
// OnEnable, OnDisable and Start from doing anything, so events are not handled twice.
void SocialFunctions::Awake() {
    if (_instance && _instance != this) {
        _duplicate = true;
        engine::SceneObject::Destroy(&Object());
        return;
    }
    _instance = this;
}

void SocialFunctions::OnEnable() {
    if (_duplicate) return;
    OnSaveLoadFromCloud.Add<&SocialFunctions::SocialFunctionsOnSaveLoadFromCloud>(this);
    GameManager::OnGameStateChanged.Add<&SocialFunctions::GameManagerOnGameStateChanged>(this);
}

void SocialFunctions::OnDisable() {
    if (_duplicate) return;
    OnSaveLoadFromCloud.Remove<&SocialFunctions::SocialFunctionsOnSaveLoadFromCloud>(this);
    GameManager::OnGameStateChanged.Remove<&SocialFunctions::GameManagerOnGameStateChanged>(this);
}

// Connecting here relies on OnEnable having subscribed already; otherwise SaveLoaded would miss
// the event.
void SocialFunctions::Start() {
    if (!_duplicate && Allowed()) ConnectWithSave();
}

void SocialFunctions::OnDestroy() {
    // The check keeps a duplicate's destruction from clearing the live instance.
    if (_instance == this) _instance = nullptr;
}

void SocialFunctions::SocialFunctionsOnSaveLoadFromCloud() {
    SaveLoaded = true;
}

void SocialFunctions::GameManagerOnGameStateChanged(GameState last, GameState next) {
    // The board hands a won level over to one of these two.
    if (last == GameState::GamePlay && (next == GameState::LevelClear || next == GameState::EndGame))
        ReportPackageStars();
}

}  // namespace UITemplate
