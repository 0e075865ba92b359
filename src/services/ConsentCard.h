#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "shared/GameState.h"

namespace engine {
class SceneObject;
}

namespace UITemplate {

// The advert consent card: asks for personalised or general adverts and stores the
// answer under "result_gdpr_sdk" (1 personalised, 0 not), which every advert request
// then carries. It comes up over Home while there is no answer (so on the first run),
// and whenever the settings' consent switch opens it; it stays until one is chosen.
class ConsentCard : public engine::Cloneable<ConsentCard> {
public:
    static constexpr const char* CONSENT_PREF_KEY = "result_gdpr_sdk";

    // Raised with the new choice after it is stored.
    static inline engine::Event<bool> OnConsentChanged;

    engine::Ref<engine::SceneObject> _card;  // the card and its backdrop, hidden until asked for

    static bool Answered();
    bool Showing() const;
    void Show();
    void Choose(bool personalised);
    void ChoosePersonalised() { Choose(true); }
    void ChooseNotPersonalised() { Choose(false); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState lastState, GameState newState);
    bool subscribed_ = false;
};

}  // namespace UITemplate
