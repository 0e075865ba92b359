#include "flow/GameMessages.h"

#include <string>

#include "engine/SceneObject.h"
#include "flow/GameManager.h"
#include "localisation/MultiLanguageText.h"

namespace UITemplate {

void GameMessages::Awake() {
    Instance = this;
}

void GameMessages::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameMessages::OnEnable() {
    // Under the pause card the board is only a backdrop: no message over it, nor one
    // left standing from before the pause (its hide stopped with the screen).
    if (GameManager::GetGameState() == GameState::Pause) {
        if (_messages) _messages->SetActive(false);
        return;
    }
    Show(_currentIndex);
}

void GameMessages::Show(int index) {
    _currentIndex = index == -1 ? FIRST_MESSAGE : index;
    Present(_currentIndex);
}

void GameMessages::Flash(int index) {
    Present(index);
}

void GameMessages::Present(int index) {
    if (_messages) _messages->SetActive(true);
    if (_text) {
        _text->SetFontStylePreset(index == FIRST_MESSAGE ? _bigStylePreset : _defaultStylePreset);
        _text->SetTranslateId("Message " + std::to_string(index));
    }
    // Without this stop, the countdown of an earlier message would cut the new one short.
    if (hide_.Running()) StopRoutine(hide_);
    if (IsActiveAndEnabled()) hide_ = StartRoutine(HideLater());
}

engine::Routine GameMessages::HideLater() {
    co_await engine::WaitForSecondsRealtime{MESSAGE_SECONDS};
    if (_messages) _messages->SetActive(false);
}

}  // namespace UITemplate
