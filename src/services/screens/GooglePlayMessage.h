#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
}
namespace MultiLanguage {
class MultiLanguageText;
}

namespace UITemplate {

// The connect prompt over any screen: asks the player to connect the game to the social
// platform. Sound is muted while it shows. Connecting stores the consent, logs in and,
// online, waits under the waiting ghost until the save-loading step has ended (or the
// ghost's time is up), then returns to the screen before the prompt. Declining stores
// the refusal; the button's own state change closes the prompt.
//
// Goes on the prompt's panel, whose CanvasGroup it fades.
class GooglePlayMessage : public engine::Cloneable<GooglePlayMessage> {
public:
    static constexpr const char* LOADER_PATH = "Prefabs/Loader";
    static constexpr const char* ASK_AGAIN_ID =
        "To use this feature, your account must be connected to ${Google Play}.";
    static constexpr const char* ASK_FIRST_ID =
        "Connect the app to ${Google Play} to participate in the player rating and to be able to continue "
        "the "
        "game on any device associated with your account.";
    // How long the connect wait lasts at most when no waiting ghost could be made (the
    // ghost's own time-out otherwise).
    static constexpr float WAIT_TIMEOUT = 5;

    engine::Ref<MultiLanguage::MultiLanguageText> _multiLanguageText;

    void ConnectToGooglePlay();
    void Decline();

    // The platform's service name put into the prompt: none on the desktop.
    static std::string ServiceName();
    // The prompt text: every "${Google Play}" replaced by `serviceName`; with an empty
    // name the spaces it leaves are tidied (no doubles, none before punctuation).
    static std::string PromptText(const std::string& translated, const std::string& serviceName);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine WaitAfterConnecting();

    engine::CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace UITemplate
