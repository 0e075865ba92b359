#pragma once
#include "engine/Component.h"

namespace engine {
class SceneObject;
class Text;
class Toggle;
}  // namespace engine
namespace MultiLanguage {
class Languages;
class MultiLanguageText;
}  // namespace MultiLanguage

namespace UITemplate {

// The settings screen. Each time it opens, the switches show the record's sound, music
// and consent, and the language row the current language's name (kept up to date while
// open); leaving the screen saves the record, changed or not. The consent switch only
// shows the stored choice: pressing it opens the consent card, where the choice is made.
class SettingsManager : public engine::Cloneable<SettingsManager> {
public:
    engine::Toggle* _musicToggle = nullptr;
    engine::Toggle* _effectsToggle = nullptr;
    const MultiLanguage::Languages* _languages = nullptr;  // the language list asset
    engine::Text* _languageText = nullptr;
    engine::Toggle* _gdprToggle = nullptr;
    engine::SceneObject* gdprScreen = nullptr;  // holds the ConsentCard the consent switch opens
    // "On" / "Off" beside each switch.
    MultiLanguage::MultiLanguageText* _musicState = nullptr;
    MultiLanguage::MultiLanguageText* _effectsState = nullptr;
    MultiLanguage::MultiLanguageText* _gdprState = nullptr;

    void ToggleEffects();
    void ToggleMusic();
    void SendFeedback();
    void FollowUs();
    void OpenPrivacyPolicy();
    void OpenConsent();

    void Remap(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLanguageName();
    void ShowStates();
    void OnConsentChanged(bool personalised);
};

}  // namespace UITemplate
