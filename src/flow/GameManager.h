#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/RunState.h"
#include "shared/GameState.h"

namespace UITemplate {

// Holds the screen state of the game frame. Setting the state is how one screen hands
// over to the next: the setter keeps a back history, logs it and raises
// OnGameStateChanged(last, new). While BlockChangeGameState is on (a screen swap, a wheel
// spin, a waiting ghost) every change is ignored, not queued.
//
// The state is static; the component in the scene adds the per-frame back key (Escape,
// checked in LateUpdate after all other per-frame work; an open how-to-play card takes it
// first) and saves the player record when the application is paused, which on the desktop
// includes quitting; a level left mid-play that way waits on the pause card. While
// FullScreenAdvert is on (an advert plays over the game) the game beneath takes no keys:
// the back key does nothing, the board leaves the arrows and Tab to the advert's own
// buttons, and a pause notice only saves (and holds the music and the clocks), so the
// player comes back to the advert and then to the game as it was.
class GameManager : public engine::Cloneable<GameManager> {
public:
    GameManager();

    static inline engine::RunValue<GameManager*> Instance{nullptr};
    static inline engine::Event<GameState, GameState> OnGameStateChanged;
    // Raised after every back action, also when it changed nothing.
    static inline engine::Event<> SpecificLastState;

    static GameState GetGameState() { return _gameState; }
    static void SetGameState(GameState value);
    static bool GetBlockChangeGameState() { return _blockChangeGameState; }
    static void SetBlockChangeGameState(bool value) { _blockChangeGameState = value; }
    static bool FullScreenAdvert() { return _fullScreenAdvert; }
    static void SetFullScreenAdvert(bool value) { _fullScreenAdvert = value; }
    // The back history, oldest first; its first entry is None once the state has changed.
    static const std::vector<GameState>& LastStates() { return _lastStates; }

    // The back action of the back key and the back buttons.
    static void ToLastState();
    // Reachable through a carrier data network or a local area network.
    static bool IsInternetAvailable();

    // Saves the player record when paused; resuming does nothing.
    void OnApplicationPause(bool paused);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::RunValue<bool> _blockChangeGameState{false};
    static inline engine::RunValue<bool> _fullScreenAdvert{false};
    static inline engine::RunValue<std::vector<GameState>> _lastStates;
    static inline engine::RunValue<GameState> _gameState{GameState::None};

    bool _subscribed = false;
};

}  // namespace UITemplate
