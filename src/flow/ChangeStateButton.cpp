/*
 * Turns a click on the object's Button into a game state change through GameManager. Wire attaches
 * ChangeState to the button from Awake or Start, and OnDestroy detaches it. When both targets are
 * configured, going back wins over _nextState.
 */
#include "flow/ChangeStateButton.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "flow/GameManager.h"

namespace UITemplate {

void ChangeStateButton::ChangeState() {
    if (_toLastState)
        ChangeStateToLast();
    else
        ChangeStateTo(_nextState);
}

void ChangeStateButton::ChangeStateTo(GameState newState) {
    GameManager::SetGameState(newState);
}

void ChangeStateButton::ChangeStateTo(const std::string& newState) {
    if (const auto state = ParseGameState(newState)) {
        ChangeStateTo(*state);
        return;
    }
    engine::Log::Info("ChangeStateButton on '" + Object().Name() + "': no game state is named \"" + newState +
                      "\"");
}

void ChangeStateButton::ChangeStateToLast() {
    GameManager::ToLastState();
}

void ChangeStateButton::Awake() {
    Wire();
}

// Again at Start, for a button added to the object after this component.
void ChangeStateButton::Start() {
    Wire();
}

// _wired is set only once a Button is found, so a failed try in Awake leaves Start free to retry,
// and a successful one keeps the handler from being added twice.
void ChangeStateButton::Wire() {
    if (_wired || (_nextState == GameState::None && !_toLastState)) return;
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->onClick.Add<&ChangeStateButton::ChangeState>(this);
        _wired = true;
    }
}

void ChangeStateButton::OnDestroy() {
    if (!_wired) return;
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.Remove<&ChangeStateButton::ChangeState>(this);
    _wired = false;
}

}  // namespace UITemplate
