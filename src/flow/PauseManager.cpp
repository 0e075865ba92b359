#include "flow/PauseManager.h"

#include "engine/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "flow/GameEvents.h"
#include "progress/Scores.h"

#include <string>

namespace UITemplate {

void PauseManager::OnEnable() {
    if (_skipPrice) _skipPrice->SetText(std::to_string(NumCoinForSkipGame));
    if (!_skipButton) return;
    if (auto* button = _skipButton->GetComponent<engine::Selectable>())
        button->SetInteractable(Scores::Instance().Coin() >= NumCoinForSkipGame);
}

void PauseManager::Continue() {
    GameEvents::ContinueAction();
}

void PauseManager::Restart() {
    GameEvents::RestartAction();
}

void PauseManager::Skip() {
    GameEvents::SkipAction();
}

}  // namespace UITemplate
