/*
 * Builds the connect prompt's text when the screen starts and carries out the player's answer.
 * Both answers go into the GameScores flags; LeaderBoardButtonController::OpenLeaderBoard reads
 * one of them to choose between a board and this prompt. Accepting starts the login and, online,
 * hands over to a routine that polls SocialFunctions::SaveLoaded before it leaves the screen. The
 * mute set on enabling is lifted by that routine's end, by the offline branch and by OnDisable.
 */
#include "services/screens/GooglePlayMessage.h"

#include <memory>

#include "audio/SoundManager.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameManager.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"
#include "mascot/RocketGhostController.h"
#include "progress/Scores.h"
#include "services/SocialFunctions.h"

namespace UITemplate {
namespace {

constexpr std::string_view MARK = "${Google Play}";

// Some marks take several bytes in UTF-8, so each is compared as a whole prefix of the rest, not
// as a single char. An empty rest matches none.
bool IsClosingPunctuation(std::string_view rest) {
    static constexpr std::string_view marks[] = {
        ".", ",", "!", "?", ":", ";", "\xE3\x80\x82", "\xE3\x80\x81", "\xEF\xBC\x8C", "\xEF\xBC\x81"};
    for (std::string_view m : marks)
        if (rest.substr(0, m.size()) == m) return true;
    return false;
}

}  // namespace

std::string GooglePlayMessage::ServiceName() {
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::Desktop:
            return "";
    }
    return "";
}

std::string GooglePlayMessage::PromptText(const std::string& translated, const std::string& serviceName) {
    std::string text = translated;
    // The search resumes behind the inserted name, so a name that itself held the mark could not
    // make this loop endless.
    for (std::size_t at = text.find(MARK); at != std::string::npos;
         at = text.find(MARK, at + serviceName.size()))
        text.replace(at, MARK.size(), serviceName);
    if (!serviceName.empty()) return text;
    std::string tidy;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With an empty name "connected to ${Google Play}." first becomes "connected to ." and the
        // space before the full stop is dropped. In "app to  to participate" the first of the two
        // spaces goes and the second stays. Leading and trailing spaces go as well.
        if (text[i] == ' ' &&
            (tidy.empty() || tidy.back() == ' ' || i + 1 == text.size() || text[i + 1] == ' ' ||
             IsClosingPunctuation(std::string_view(text).substr(i + 1))))
            continue;
        tidy += text[i];
    }
    return tidy;
}

void GooglePlayMessage::Awake() {
    _canvasGroup = Object().GetComponent<engine::CanvasGroup>();
}

void GooglePlayMessage::OnEnable() {
    SoundManager::SetMute(true);
}

void GooglePlayMessage::OnDisable() {
    SoundManager::SetMute(false);
}

void GooglePlayMessage::Start() {
    const char* id = Scores::Instance().GooglePlayMessageShowed ? ASK_AGAIN_ID : ASK_FIRST_ID;
    std::string translated;
    // The ids are full English sentences that contain the mark, so an untranslated id still passes
    // through PromptText correctly.
    if (!MultiLanguage::MultiLanguageManager::GetTranslateString(id, translated)) translated = id;
    if (_multiLanguageText) _multiLanguageText->SetText(PromptText(translated, ServiceName()));
}

void GooglePlayMessage::ConnectToGooglePlay() {
    // The panel is only made transparent, not deactivated, because this component still has to run
    // the waiting routine.
    if (_canvasGroup) _canvasGroup->alpha = 0;
    GameScores& scores = Scores::Instance();
    scores.GooglePlayMessageShowed = true;
    scores.GooglePlayMessageAllowed = true;
    SocialFunctions::ConnectWithSave();
    if (GameManager::IsInternetAvailable()) {
        StartRoutine(WaitAfterConnecting());
        return;
    }
    // Offline no routine is started, so the panel is brought back here; the consent stored above
    // stays.
    if (_canvasGroup) _canvasGroup->alpha = 1;
    SoundManager::SetMute(false);
}

void GooglePlayMessage::Decline() {
    GameScores& scores = Scores::Instance();
    // With consent withdrawn the next online leaderboard tap leads back to this prompt, which then
    // uses the ASK_AGAIN_ID text.
    scores.GooglePlayMessageAllowed = false;
    scores.GooglePlayMessageShowed = true;
}

engine::Routine GooglePlayMessage::WaitAfterConnecting() {
    engine::SceneObject* loader = engine::Resources::Instantiate(LOADER_PATH, Object().Parent());
    // The loader can end by itself during the wait, so its raw pointer and the ghost found on it
    // may be used only while this token lives.
    const std::weak_ptr<void> alive = loader ? loader->AliveToken() : std::weak_ptr<void>();
    const auto* ghost = loader ? loader->GetComponent<RocketGhostController>() : nullptr;
    const double started = engine::Time::realtimeSinceStartup;
    const auto timedOut = [&] {
        // The token is tested first, so TimeOut is not called on a ghost that is gone. An ended
        // ghost counts as timed out.
        if (ghost) return alive.expired() || ghost->TimeOut();
        return engine::Time::realtimeSinceStartup - started >= WAIT_TIMEOUT;
    };
    while (!SocialFunctions::SaveLoaded && !timedOut()) co_await engine::NextFrame{};
    // Immediate destruction means the loader is gone before ToLastState runs.
    if (loader && !alive.expired()) engine::SceneObject::DestroyImmediate(loader);
    GameManager::ToLastState();
    SoundManager::SetMute(false);
}

}  // namespace UITemplate
