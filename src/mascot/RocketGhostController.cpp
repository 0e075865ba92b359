#include "mascot/RocketGhostController.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "flow/GameManager.h"
#include "flow/UiManager.h"

namespace UITemplate {

RocketGhostController::RocketGhostController() {
    WantsUpdate();
}

void RocketGhostController::Awake() {
    GameManager::SetBlockChangeGameState(true);
}

void RocketGhostController::Update() {
    if (_gone) return;
    GameManager::SetBlockChangeGameState(true);
    // Real time: a paused game (time scale 0) must not keep the screens locked for good.
    _currentTime += engine::Time::unscaledDeltaTime;
    if (_currentTime > Timeout + 1) {
        _gone = true;
        engine::SceneObject::Destroy(&Object());
        return;
    }
    if (_target && _baseTransform) _baseTransform->Rect().SetWorldPosition(_target->Rect().WorldPosition());
}

void RocketGhostController::OnDestroy() {
    // A screen swap that began meanwhile holds the lock until it ends.
    GameManager::SetBlockChangeGameState(UiManager::AnySwapRunning());
}

}  // namespace UITemplate
