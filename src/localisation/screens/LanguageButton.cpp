/*
 * Drives one row of a language list: it shows a language's name, marks the row whose code equals
 * the current language, and switches language on a click. SetLanguage with an argument stores the
 * code that both the highlight and the click rely on, so it has to run before either means
 * anything. The language change event is followed only while the component is enabled.
 */
#include "localisation/screens/LanguageButton.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"

namespace MultiLanguage {

void LanguageButton::SetLanguage(const Language& language) {
    _language = language.LanguageCode;
    if (_languageText) {
        _languageText->SetText(language.LanguageString);
        // Each name keeps its own language's style whatever language is in force.
        _languageText->NeedToChangeFont = false;
        _languageText->SetFontCharacteristics(language.LanguageCode, true);
    }
    Highlight();
}

void LanguageButton::SetLanguage() {
    MultiLanguageManager::SetCurrentLanguage(_language);
    UITemplate::GameManager::SetGameState(UITemplate::GameState::Settings);
}

// Compares codes afresh on each call, so the row losing the mark and the row gaining it both
// update from the same event. Image and text are each optional.
void LanguageButton::Highlight() {
    const bool current = _language == MultiLanguageManager::CurrentLanguage();
    if (_languageImage) _languageImage->SetEnabled(current);
    if (_languageText) _languageText->color = current ? _activeColor : _notActiveColor;
}

void LanguageButton::Awake() {
    // A copy's button starts without handlers, so each row wires its own.
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->onClick.Add<&LanguageButton::OnClick>(this);
        _wired = true;
    }
}

void LanguageButton::OnEnable() {
    MultiLanguageManager::OnLanguageChange.Add<&LanguageButton::OnLanguageChange>(this);
}

void LanguageButton::OnDisable() {
    MultiLanguageManager::OnLanguageChange.Remove<&LanguageButton::OnLanguageChange>(this);
}

void LanguageButton::OnDestroy() {
    // Only a handler that Awake really added is removed.
    if (!_wired) return;
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.Remove<&LanguageButton::OnClick>(this);
    _wired = false;
}

void LanguageButton::OnLanguageChange() {
    Highlight();
}

}  // namespace MultiLanguage
