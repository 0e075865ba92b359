/*
 * Carries out screen changes: a state change reaches OnGameStateChanged, which starts
 * AnimationTransition as a routine, or calls SwapAtOnce when this component is not active and
 * enabled. The routine takes the swap flag and the GameManager lock, decides which panels leave,
 * stay and enter, waits for the hide and then the show, and releases both at its end. OnDisable
 * releases them when the routine is cut short. Panels can be destroyed during a wait, so their
 * alive tokens are checked before the raw pointers are used again.
 */
#include "flow/UiManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameManager.h"

namespace UITemplate {
namespace {

// Whether the panel's animation of `trigger` has played one pass: the trigger has been
// taken and the state's normalized time is past 1. A panel that is gone, inactive or
// without an animator has nothing to wait for.
bool AnimationDone(engine::SceneObject* panel, const std::weak_ptr<void>& alive, const char* trigger) {
    // The token is tested first, so the panel pointer is not followed once its object is gone.
    if (alive.expired() || !panel->ActiveInHierarchy()) return true;
    const auto* animator = panel->GetComponent<engine::Animator>();
    if (!animator || !animator->IsActiveAndEnabled()) return true;
    // While the trigger is still set, the normalized time belongs to the previous animation and
    // could already be past 1.
    return !animator->IsTriggerSet(trigger) && animator->NormalizedTime() > 1.0f;
}

// A panel on the move takes no taps: they would be ignored anyway while the swap holds
// the lock, and a button that can be reached is one that works.
void SetTappable(engine::SceneObject* panel, bool tappable) {
    if (auto* group = panel->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = tappable;
}

void FireTrigger(engine::SceneObject* panel, const char* trigger) {
    if (auto* animator = panel->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

}  // namespace

// Returns the address of the field, so SetPanel can write through the same mapping that Panel
// reads. None gives null, which SetPanel ignores and Panel passes on as no panel.
engine::Ref<engine::SceneObject>* UiManager::Field(GameState state) {
    switch (state) {
        case GameState::Home:
            return &_homePanel;
        case GameState::Settings:
            return &_settingsPanel;
        case GameState::Packages:
            return &_packagesPanel;
        case GameState::Levels:
            return &_levelsPanel;
        case GameState::Wheel:
            return &_wheelPanel;
        case GameState::Statistics:
            return &_statisticPanel;
        case GameState::Rank:
            return &_rankPanel;
        case GameState::Pause:
            return &_pausePanel;
        case GameState::LevelClear:
            return &_levelClearPanel;
        case GameState::GamePlay:
            return &_gamePanel;
        case GameState::Rate:
            return &_ratePanel;
        case GameState::Languages:
            return &_languagesPanel;
        case GameState::EndGame:
            return &_endGamePanel;
        case GameState::LeaderBoard:
            return &_leaderBoardPanel;
        case GameState::LeaderBoards:
            return &_leaderBoardsPanel;
        case GameState::GamePlatformMessage:
            return &_gamePlatformPanel;
        case GameState::None:
            break;
    }
    return nullptr;
}

void UiManager::SetPanel(GameState state, engine::SceneObject* panel) {
    if (engine::Ref<engine::SceneObject>* field = Field(state)) *field = panel;
}

engine::SceneObject* UiManager::Panel(GameState state) const {
    // A panel destroyed on its own (a screen rebuilt) reads empty: forgotten, not swapped.
    const engine::Ref<engine::SceneObject>* field = const_cast<UiManager*>(this)->Field(state);
    return field ? field->Get() : nullptr;
}

void UiManager::Awake() {
    GameManager::OnGameStateChanged.Add<&UiManager::OnGameStateChanged>(this);
    _subscribed = true;
}

void UiManager::Start() {
    // Awake has already subscribed the handler, so this first change can bring up the first panel
    // like any later one.
    GameManager::SetGameState(_firstState);
}

void UiManager::OnDisable() {
    // The swap routine stops with this component; it must not leave the state locked.
    if (_swapping) {
        SetSwapping(false);
        GameManager::SetBlockChangeGameState(false);
        // Which panel was moving is known only to the stopped routine, so taps are given back to
        // all the panels found here.
        for (int i = 1; i < GAME_STATE_COUNT; ++i)
            if (engine::SceneObject* panel = Panel(static_cast<GameState>(i))) SetTappable(panel, true);
    }
}

void UiManager::OnDestroy() {
    if (_subscribed) GameManager::OnGameStateChanged.Remove<&UiManager::OnGameStateChanged>(this);
    _subscribed = false;
}

void UiManager::OnGameStateChanged(GameState lastState, GameState newState) {
    if (!IsActiveAndEnabled()) {
        SwapAtOnce(lastState, newState);
        return;
    }
    StartRoutine(AnimationTransition(lastState, newState));
}

void UiManager::SetSwapping(bool swapping) {
    // Repeated calls with the same value must not touch the shared count: one switcher adds at
    // most 1 to it, and takes away only what it added.
    if (swapping == _swapping) return;
    _swapping = swapping;
    _swapsRunning += swapping ? 1 : -1;
}

engine::Routine UiManager::AnimationTransition(GameState lastState, GameState newState) {
    SetSwapping(true);
    GameManager::SetBlockChangeGameState(true);

    engine::SceneObject* outgoing = nullptr;
    engine::SceneObject* kept = nullptr;
    if (lastState != GameState::None) {
        engine::SceneObject* old = Panel(lastState);
        // Settings to Languages keeps the Settings panel below; Settings to Home makes it the
        // outgoing one.
        const bool overSettings = lastState == GameState::Settings &&
                                  (newState == GameState::Rate || newState == GameState::Languages);
        if (overSettings || newState == GameState::GamePlatformMessage)
            kept = old;
        else
            outgoing = old;
    }
    engine::SceneObject* incoming = Panel(newState);

    // Panels left under an overlay: keep them while overlays stack, put away the ones the
    // new state does not return to.
    std::vector<std::pair<engine::SceneObject*, std::weak_ptr<void>>> stale;
    if (kept) {
        // Settings, then Languages, then GamePlatformMessage lists both Settings and Languages.
        // Going from there to Settings makes Languages stale and leaves Settings active.
        const bool listed =
            std::any_of(_underlays.begin(), _underlays.end(), [&](auto& u) { return u.first == kept; });
        if (!listed) _underlays.emplace_back(kept, kept->AliveToken());
    } else {
        for (auto& u : _underlays)
            if (u.first != incoming && u.first != outgoing) stale.push_back(u);
        _underlays.clear();
    }

    if (outgoing) {
        const auto alive = outgoing->AliveToken();
        SetTappable(outgoing, false);
        FireTrigger(outgoing, "hide");
        // Unscaled time keeps the limit running even when timeScale is 0.
        const double deadline = engine::Time::unscaledTime + MAX_WAIT_SECONDS;
        co_await engine::NextFrame{};
        while (!AnimationDone(outgoing, alive, "hide")) {
            if (engine::Time::unscaledTime >= deadline) {
                // A destroyed panel counts as done, so inside this loop the panel still exists and
                // its name can be read.
                engine::Log::Info("Screen swap: the hide animation of " + outgoing->Name() + " did not end");
                break;
            }
            co_await engine::NextFrame{};
        }
        if (!alive.expired()) {
            outgoing->SetActive(false);
            // Taps are restored once the panel is inactive, so it is not left untappable for a
            // later showing.
            SetTappable(outgoing, true);
        }
    }
    // Put away only after the hide has ended, so these panels stay visible behind the overlay
    // while it leaves.
    for (auto& [panel, alive] : stale)
        if (!alive.expired()) panel->SetActive(false);

    const char* trigger = "show";
    if (newState == GameState::Home) {
        engine::Time::timeScale = 1.0f;
        // The flag is static: a second UiManager in the same run plays "show" for Home if the
        // first has already shown it.
        if (_firstLoad) {
            _firstLoad = false;
            trigger = "firstShow";
        }
    }
    if (incoming) {
        const auto alive = incoming->AliveToken();
        // Taps go off before activation, so the panel never appears tappable while state changes
        // are still being ignored.
        SetTappable(incoming, false);
        incoming->SetActive(true);
        FireTrigger(incoming, trigger);
        const double deadline = engine::Time::unscaledTime + MAX_WAIT_SECONDS;
        co_await engine::NextFrame{};
        while (!AnimationDone(incoming, alive, trigger)) {
            if (engine::Time::unscaledTime >= deadline) {
                engine::Log::Info("Screen swap: the " + std::string(trigger) + " animation of " +
                                  incoming->Name() + " did not end");
                break;
            }
            co_await engine::NextFrame{};
        }
        if (!alive.expired()) SetTappable(incoming, true);
    }
    // Reached without an incoming panel too, so a state that has no panel does not keep the lock.
    SetSwapping(false);
    GameManager::SetBlockChangeGameState(false);
}

void UiManager::SwapAtOnce(GameState lastState, GameState newState) {
    // Without a running component there are no routines: the same choice, no animation.
    engine::SceneObject* old = lastState == GameState::None ? nullptr : Panel(lastState);
    const bool keep = (lastState == GameState::Settings &&
                       (newState == GameState::Rate || newState == GameState::Languages)) ||
                      newState == GameState::GamePlatformMessage;
    engine::SceneObject* incoming = Panel(newState);
    // When both states share one panel, it must not be switched off just before it is shown.
    if (old && !keep && old != incoming) old->SetActive(false);
    if (newState == GameState::Home) {
        engine::Time::timeScale = 1.0f;
        // Home has now appeared, so a later animated swap to it plays "show".
        _firstLoad = false;
    }
    if (incoming) incoming->SetActive(true);
}

}  // namespace UITemplate
