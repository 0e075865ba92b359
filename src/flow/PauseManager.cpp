/*
 * Refreshes the skip button on each opening and passes presses on as GameEvents signals.
 * SkipRefused changes the caption and hides the price group; OnEnable undoes both.
 */
#include "flow/PauseManager.h"

#include "engine/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "flow/GameEvents.h"
#include "localisation/MultiLanguageText.h"
#include "progress/Scores.h"

#include <string>

namespace UITemplate {

void PauseManager::OnEnable() {
    if (_skipPrice) _skipPrice->SetText(std::to_string(NumCoinForSkipGame));
    if (_skipCaption) _skipCaption->SetTranslateId(SKIP_CAPTION);
    if (engine::SceneObject* price = PriceObject()) price->SetActive(true);
    if (!_skipButton) return;
    // Holding exactly the price is enough: at 30, a player with 30 coins can press and one with 29
    // cannot.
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

void PauseManager::SkipRefused() {
    if (_skipCaption) _skipCaption->SetTranslateId(NOT_ENOUGH_COINS);
    // The line takes the price's room on the button.
    if (engine::SceneObject* price = PriceObject()) price->SetActive(false);
}

engine::SceneObject* PauseManager::PriceObject() const {
    // Null when the price text sits directly on the button, since hiding its parent would then
    // hide the whole button.
    return _skipPrice && _skipPrice->Object().Parent() != _skipButton ? _skipPrice->Object().Parent()
                                                                      : nullptr;
}

}  // namespace UITemplate
