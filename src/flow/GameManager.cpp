#include "flow/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "flow/HowToPlayCard.h"
#include "progress/Scores.h"

namespace UITemplate {
namespace {

enum class HistoryAction { Push, Pop };

bool LastEntryIsHome(const std::vector<GameState>& history) {
    return !history.empty() && history.back() == GameState::Home;
}

// What leaving `from` for `to` does to the back history.
HistoryAction HistoryActionFor(GameState from, GameState to, const std::vector<GameState>& history) {
    switch (from) {
        case GameState::None:
        case GameState::Home:
            return HistoryAction::Push;
        case GameState::Settings:
            return to == GameState::Home || to == GameState::Pause ? HistoryAction::Pop : HistoryAction::Push;
        case GameState::Packages:
            return to == GameState::Levels ? HistoryAction::Push : HistoryAction::Pop;
        case GameState::Pause:
            return to == GameState::Home || to == GameState::Levels || to == GameState::GamePlay
                       ? HistoryAction::Pop
                       : HistoryAction::Push;
        case GameState::LevelClear:
            if (to == GameState::Rank) return HistoryAction::Push;
            return LastEntryIsHome(history) ? HistoryAction::Push : HistoryAction::Pop;
        case GameState::EndGame:
            if (to == GameState::Rate) return HistoryAction::Push;
            return LastEntryIsHome(history) ? HistoryAction::Push : HistoryAction::Pop;
        case GameState::LeaderBoards:
            return to == GameState::Home ? HistoryAction::Pop : HistoryAction::Push;
        case GameState::Statistics:
            // Rank opens over the statistics, and back returns to them.
            return to == GameState::Rank ? HistoryAction::Push : HistoryAction::Pop;
        case GameState::Levels:
        case GameState::Wheel:
        case GameState::Rank:
        case GameState::Rate:
        case GameState::Languages:
        case GameState::LeaderBoard:
        case GameState::GamePlatformMessage:
            return HistoryAction::Pop;
        case GameState::GamePlay:
            // Pushed, so that the Pause row's pop on the way back finds this entry, and
            // so that leaving LevelClear or EndGame tests the entry below it.
            return HistoryAction::Push;
    }
    // A value outside the enum.
    return HistoryAction::Push;
}

}  // namespace

GameManager::GameManager() {
    WantsLateUpdate();
}

void GameManager::SetGameState(GameState value) {
    if (_blockChangeGameState) return;
    const GameState old = _gameState;
    if (value == old) return;
    _gameState = value;

    if (HistoryActionFor(old, value, _lastStates) == HistoryAction::Push)
        _lastStates->push_back(old);
    else if (_lastStates->size() >= 2)
        _lastStates->pop_back();
    // Rounds of play that come back to a screen would otherwise grow the history without
    // end: the root resets it, and a screen already in it cuts it back to before itself.
    // The first entry stays.
    if (value == GameState::Home && !_lastStates->empty()) {
        _lastStates->erase(_lastStates->begin() + 1, _lastStates->end());
    } else if (_lastStates->size() > 1) {
        const auto again = std::find(_lastStates->begin() + 1, _lastStates->end(), value);
        _lastStates->erase(again, _lastStates->end());
    }

    std::string line;
    for (GameState s : _lastStates.Get()) {
        line += GameStateName(s);
        line += ' ';
    }
    engine::Log::Info(line);
    OnGameStateChanged.Raise(old, value);
}

void GameManager::ToLastState() {
    switch (_gameState) {
        case GameState::Home:
            break;
        case GameState::Packages:
            SetGameState(GameState::Home);
            break;
        case GameState::Levels:
            SetGameState(GameState::Packages);
            break;
        case GameState::GamePlay:
            SetGameState(GameState::Pause);
            break;
        default:
            if (_lastStates->empty() || _lastStates->back() == GameState::None)
                SetGameState(GameState::Home);
            else
                SetGameState(_lastStates->back());
            break;
    }
    SpecificLastState.Raise();
}

bool GameManager::IsInternetAvailable() {
    const auto r = engine::Application::InternetReachability();
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void GameManager::Awake() {
    if (Instance && Instance != this) {
        engine::SceneObject::Destroy(&Object());
        return;
    }
    Instance = this;
    engine::Application::OnApplicationPause().Add<&GameManager::OnApplicationPause>(this);
    _subscribed = true;
}

void GameManager::LateUpdate() {
    if (Instance != this || _fullScreenAdvert || !engine::Input::GetKeyUp(engine::Key::Escape)) return;
    if (!HowToPlayCard::CloseOpenCard()) ToLastState();
}

void GameManager::OnDestroy() {
    if (_subscribed) engine::Application::OnApplicationPause().Remove<&GameManager::OnApplicationPause>(this);
    _subscribed = false;
    if (Instance == this) Instance = nullptr;
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    // A level left mid-play waits on the pause card, its clock stopped, until the player is
    // back; under an advert it waits beneath the advert, which the player comes back to.
    if (_gameState == GameState::GamePlay && !_fullScreenAdvert) SetGameState(GameState::Pause);
    // Backgrounded apps may be killed without another frame: the pause notice writes this
    // to disk once every handler has run (on quitting, while the rest shuts down).
    Scores::Save();
}

}  // namespace UITemplate
