/*
 * Keeps the settings switches, their labels and the language name in step with the player record.
 * OnEnable copies the record into the switches and subscribes to language and consent changes; the
 * toggle methods write back to the record, and OnDisable unsubscribes and saves it. The remaining
 * buttons hand over to Utilities or the consent card.
 */
#include "services/SettingsManager.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "localisation/Languages.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"
#include "progress/Scores.h"
#include "services/ConsentCard.h"
#include "services/Utilities.h"

namespace UITemplate {
namespace {

void ShowState(MultiLanguage::MultiLanguageText* label, const engine::Toggle* toggle) {
    if (label && toggle) label->SetTranslateId(toggle->IsOn() ? "On" : "Off");
}

}  // namespace

// The switches must be set before ShowStates, which reads the labels' text from them and not from
// the record.
void SettingsManager::OnEnable() {
    GameScores& record = Scores::Instance();
    if (_effectsToggle) _effectsToggle->SetIsOn(record.IsSound());
    if (_gdprToggle) _gdprToggle->SetIsOn(record.IsPersonalized());
    if (_musicToggle) _musicToggle->SetIsOn(record.IsMusic());
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Add<&SettingsManager::ShowLanguageName>(this);
    ConsentCard::OnConsentChanged.Add<&SettingsManager::OnConsentChanged>(this);
    ShowLanguageName();
    ShowStates();
}

void SettingsManager::OnDisable() {
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Remove<&SettingsManager::ShowLanguageName>(this);
    ConsentCard::OnConsentChanged.Remove<&SettingsManager::OnConsentChanged>(this);
    Scores::Save();
}

// Looks up the current code in the language list and shows the first match's name. With no match
// the text stays as it was.
void SettingsManager::ShowLanguageName() {
    if (!_languages || !_languageText) return;
    const std::string& code = MultiLanguage::MultiLanguageManager::CurrentLanguage();
    for (const MultiLanguage::Language& language : _languages->LanguageList) {
        if (language.LanguageCode == code) {
            _languageText->SetText(language.LanguageString);
            return;
        }
    }
}

void SettingsManager::ShowStates() {
    ShowState(_effectsState, _effectsToggle);
    ShowState(_musicState, _musicToggle);
    ShowState(_gdprState, _gdprToggle);
}

// Flips the switch itself, then stores its new state, so the switch and the record agree. Without
// a switch the record is left alone.
void SettingsManager::ToggleEffects() {
    if (!_effectsToggle) return;
    _effectsToggle->SetIsOn(!_effectsToggle->IsOn());
    Scores::Instance().SetIsSound(_effectsToggle->IsOn());
    ShowStates();
}

void SettingsManager::ToggleMusic() {
    if (!_musicToggle) return;
    _musicToggle->SetIsOn(!_musicToggle->IsOn());
    Scores::Instance().SetIsMusic(_musicToggle->IsOn());
    ShowStates();
}

void SettingsManager::SendFeedback() {
    Utilities::ContactUs(Utilities::SupportSubject(), "");
}

void SettingsManager::FollowUs() {
    Utilities::OpenTwitterPage();
}

void SettingsManager::OpenPrivacyPolicy() {
    Utilities::OpenPrivacyPolicy();
}

void SettingsManager::OpenConsent() {
    if (auto* card = gdprScreen ? gdprScreen->GetComponent<ConsentCard>() : nullptr) card->Show();
}

// Ignores the argument and reads the record again. ConsentCard stores the answer before it raises
// this event.
void SettingsManager::OnConsentChanged(bool) {
    if (_gdprToggle) _gdprToggle->SetIsOn(Scores::Instance().IsPersonalized());
    ShowStates();
}

}  // namespace UITemplate
