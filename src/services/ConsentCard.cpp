/*
 * Home is the trigger: entering it without a stored answer shows the card, and Choose stores the
 * answer, hides the card and raises the event. Awake subscribes to the state changes and OnDestroy
 * unsubscribes.
 */
#include "services/ConsentCard.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "flow/GameManager.h"

namespace UITemplate {

// The key's presence is what counts, not its value: a stored 0 is an answer too, so it does not
// bring the card back.
bool ConsentCard::Answered() {
    return engine::Prefs::HasKey(CONSENT_PREF_KEY);
}

void ConsentCard::Awake() {
    GameManager::OnGameStateChanged.Add<&ConsentCard::OnGameStateChanged>(this);
    subscribed_ = true;
}

void ConsentCard::OnDestroy() {
    if (subscribed_) GameManager::OnGameStateChanged.Remove<&ConsentCard::OnGameStateChanged>(this);
    subscribed_ = false;
}

void ConsentCard::OnGameStateChanged(GameState, GameState newState) {
    if (newState == GameState::Home && !Answered()) Show();
}

bool ConsentCard::Showing() const {
    return _card && _card->ActiveInHierarchy();
}

void ConsentCard::Show() {
    Object().SetAsLastSibling();  // over every screen
    if (_card) _card->SetActive(true);
}

void ConsentCard::Choose(bool personalised) {
    engine::Prefs::SetInt(CONSENT_PREF_KEY, personalised ? 1 : 0);
    engine::Log::Info(personalised ? "Consent: personalised ads" : "Consent: ads not personalised");
    if (_card) _card->SetActive(false);
    OnConsentChanged.Raise(personalised);
}

}  // namespace UITemplate
