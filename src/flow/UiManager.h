#pragma once
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shared/GameState.h"

namespace engine {
class SceneObject;
}

namespace UITemplate {

// Turns each change of the screen state into an animated swap: the old state's panel
// plays "hide" and is deactivated, then the new one is activated and plays "show"
// ("firstShow" the first time Home appears). State changes are locked meanwhile.
// Settings stays visible under Rate and Languages, and every panel stays visible under
// GamePlatformMessage; such a panel left underneath is put away when the overlay leads
// somewhere other than back to it.
//
// A panel's animator (engine::Animator on the panel object) needs the three triggers;
// a panel without one swaps at once, and no swap waits longer than MAX_WAIT_SECONDS.
class UiManager : public engine::Cloneable<UiManager> {
public:
    static constexpr float MAX_WAIT_SECONDS = 3.0f;

    GameState _firstState = GameState::Home;

    void SetPanel(GameState state, engine::SceneObject* panel);
    // The panel of a state; nullptr when none was set or it has been destroyed since.
    engine::SceneObject* Panel(GameState state) const;

    // Handler of GameManager::OnGameStateChanged.
    void OnGameStateChanged(GameState lastState, GameState newState);
    engine::Routine AnimationTransition(GameState lastState, GameState newState);

    // Whether a swap is running.
    bool Swapping() const { return _swapping; }
    // Whether any screen switcher is swapping: the lock is theirs until they end.
    static bool AnySwapRunning() { return _swapsRunning > 0; }
    // Home has not been shown in this run yet. For tests.
    static void ResetForTests() {
        _firstLoad = true;
        _swapsRunning = 0;
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::SceneObject>* Field(GameState state);
    engine::Routine WaitForAnimation(engine::SceneObject* panel, const char* trigger);
    void SwapAtOnce(GameState lastState, GameState newState);

    engine::Ref<engine::SceneObject> _homePanel;
    engine::Ref<engine::SceneObject> _settingsPanel;
    engine::Ref<engine::SceneObject> _packagesPanel;
    engine::Ref<engine::SceneObject> _levelsPanel;
    engine::Ref<engine::SceneObject> _wheelPanel;
    engine::Ref<engine::SceneObject> _statisticPanel;
    engine::Ref<engine::SceneObject> _rankPanel;
    engine::Ref<engine::SceneObject> _pausePanel;
    engine::Ref<engine::SceneObject> _levelClearPanel;
    engine::Ref<engine::SceneObject> _gamePanel;
    engine::Ref<engine::SceneObject> _ratePanel;
    engine::Ref<engine::SceneObject> _languagesPanel;
    engine::Ref<engine::SceneObject> _endGamePanel;
    engine::Ref<engine::SceneObject> _leaderBoardPanel;
    engine::Ref<engine::SceneObject> _leaderBoardsPanel;
    engine::Ref<engine::SceneObject> _gamePlatformPanel;

    static inline bool _firstLoad = true;
    static inline int _swapsRunning = 0;
    void SetSwapping(bool swapping);
    // Panels left visible under overlay states, with their alive tokens.
    std::vector<std::pair<engine::SceneObject*, std::weak_ptr<void>>> _underlays;
    bool _subscribed = false;
    bool _swapping = false;
};

}  // namespace UITemplate
