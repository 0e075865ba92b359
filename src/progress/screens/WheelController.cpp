/*
 * Adds up frame time while a spin is due and, past the limit, asks for the wheel state.
 */
#include "progress/screens/WheelController.h"

#include "engine/Time.h"
#include "flow/GameManager.h"
#include "progress/Scores.h"
#include "progress/screens/DailyWheel.h"

namespace UITemplate {

WheelController::WheelController() {
    WantsUpdate();
}

void WheelController::Update() {
    const GameState state = GameManager::GetGameState();
    if (AlreadyShowed || state == GameState::Wheel) return;
    if (!DailyWheel::SpinDue(Scores::Instance()) || state == GameState::GamePlatformMessage) return;
    // Frames that returned above keep the sum: 6 s, an interruption, then 4.1 s pass a limit of
    // 10.
    _prepareTime += engine::Time::deltaTime;
    if (_prepareTime > _wheelShowTime) GameManager::SetGameState(GameState::Wheel);
}

}  // namespace UITemplate
