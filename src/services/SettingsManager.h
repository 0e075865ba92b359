#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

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
    engine::Ref<engine::Toggle> _musicToggle;
    engine::Ref<engine::Toggle> _effectsToggle;
    const MultiLanguage::Languages* _languages = nullptr;  // the language list asset
    engine::Ref<engine::Text> _languageText;
    engine::Ref<engine::Toggle> _gdprToggle;
    engine::Ref<engine::SceneObject> gdprScreen;  // holds the ConsentCard the consent switch opens
    // "On" / "Off" beside each switch.
    engine::Ref<MultiLanguage::MultiLanguageText> _musicState;
    engine::Ref<MultiLanguage::MultiLanguageText> _effectsState;
    engine::Ref<MultiLanguage::MultiLanguageText> _gdprState;

    void ToggleEffects();
    void ToggleMusic();
    void SendFeedback();
    void FollowUs();
    void OpenPrivacyPolicy();
    void OpenConsent();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLanguageName();
    void ShowStates();
    void OnConsentChanged(bool personalised);
};

}  // namespace UITemplate
