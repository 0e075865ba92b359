/*
 * Runs the end-game screen's buttons, score animation and screenshot sharing. OnEnable sets the
 * mascot and exit button from HardPackageFinished and starts ScorePresentation when there is a
 * saved game, while ShowCircles starts the same routine for a score it is given. Share and
 * ShareRoutine work through _block, set before the routine starts and cleared once the share sheet
 * has been called.
 */
#include "services/EndGameManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <numbers>
#include <string>

#include "audio/SoundManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "flow/GameEvents.h"
#include "localisation/MultiLanguageText.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "sdk/ShareSheet.h"
#include "services/AppInfo.h"
#include "services/SocialFunctions.h"
#include "services/Utilities.h"

namespace UITemplate {

// CurrentLevelIndex has to reach TotalLevel: with 20 levels, 20 counts as finished and 19 does
// not. An exception from the group lookup is logged and gives false, so the screen falls back to
// the discouraged ghost and the packages button.
bool EndGameManager::HardPackageFinished() {
    const GameScores& scores = Scores::Instance();
    try {
        const LevelGroup& group = scores.CurrentLevelGroup();
        return group.AssetName == HARDEST_GROUP && scores.CurrentLevelIndex >= group.TotalLevel;
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("End game without a package: ") + e.what());
        return false;
    }
}

void EndGameManager::OnEnable() {
    const bool hardFinished = HardPackageFinished();
    if (_crazyGhost) _crazyGhost->SetActive(hardFinished);
    if (_discouragedGhost) _discouragedGhost->SetActive(!hardFinished);
    if (_homeButton) _homeButton->SetActive(hardFinished);
    if (_packagesButton) _packagesButton->SetActive(!hardFinished);

    GameScores& scores = Scores::Instance();
    // The score goes into the routine by value, so the presentation can run on after ClearSave has
    // dropped the saved game.
    if (scores.GamePlaySave) StartRoutine(ScorePresentation(scores.GamePlaySave->Score(), Unbelievable));
    scores.ClearSave();
    Scores::Save();
}

void EndGameManager::Restart() {
    GameEvents::RestartAction();
}

void EndGameManager::OpenStore() {
    Utilities::ShowMoreGames();
}

void EndGameManager::ShowCircles(int currentScore, bool, bool unbelievable) {
    StartRoutine(ScorePresentation(currentScore, unbelievable));
}

engine::Routine EndGameManager::ScorePresentation(int score, bool unbelievable) {
    SocialFunctions::ReportProgress("Top 10", score);
    SoundManager::SetMusicVolume(0.3f, 0.7f);
    if (_restartButton) _restartButton->SetActive(false);
    for (engine::SceneObject* b : {_rateButton, _shareButton, _storeButton})
        if (b) b->SetActive(true);
    if (_endGameText) {
        _endGameText->color = _victoryColor;
        _endGameText->SetTranslateId(unbelievable ? "Unbelivable!" : "Well Done");
    }
    co_await engine::WaitForSecondsRealtime{0.1f};

    const auto [record, ratio] = CircleFills(Scores::Instance().BestScore(), score);
    if (_recordScoreCircle) _recordScoreCircle->fillAmount = std::clamp(record, 0.0f, 1.0f);
    float elapsed = 0;
    for (;;) {
        // Writes the exact score at the end, because the last counted frame may have shown a
        // smaller number.
        if (elapsed >= COUNT_SECONDS) {
            SoundManager::SetMusicVolume(1.0f, 0.7f);
            if (_currentScoreText) _currentScoreText->SetText(std::to_string(score));
            co_return;
        }
        elapsed += static_cast<float>(engine::Time::deltaTime);
        // A quarter sine wave makes the count start fast and slow down towards the end. Halfway,
        // at 0.35 s, a is about 0.707, so a score of 200 reads 141.
        const float a = std::sin(elapsed / COUNT_SECONDS * std::numbers::pi_v<float> / 2);
        if (_currentScoreCircle) _currentScoreCircle->fillAmount = std::clamp(a * ratio, 0.0f, 1.0f);
        const float t = std::clamp(a, 0.0f, 1.0f);
        if (_currentScoreText)
            _currentScoreText->SetText(std::to_string(static_cast<int>(static_cast<float>(score) * t)));
        co_await engine::WaitForSecondsRealtime{static_cast<float>(engine::Time::unscaledDeltaTime)};
    }
}

// The floor of 500 keeps the divisor above zero when there is no best score. A best of 300 gives
// 390, so 500 is used and the record fills 0.6; a best of 1000 gives 1300 and about 0.77. A score
// above the maximum gives a ratio over 1, which the caller clamps.
EndGameManager::Fills EndGameManager::CircleFills(int bestScore, int score) {
    const float best = static_cast<float>(bestScore);
    const float max = std::max(500.0f, best * 1.3f);
    return {best / max, static_cast<float>(score) / max};
}

std::string EndGameManager::ShareText() {
    const AppInfo& info = Utilities::AppInfo();
    return "AppStore: " + info.AppStoreShareLink() + "\nGooglePlay: " + info.PlayStoreShareLink();
}

void EndGameManager::Share() {
    if (_block) return;
    _block = true;
    StartRoutine(ShareRoutine());
}

engine::Routine EndGameManager::ShareRoutine() {
    // Waits for the frame to end before capturing. _block clears only after the hand-over, so a
    // second press cannot replace the file while this share is pending.
    co_await engine::EndOfFrame{};
    const std::filesystem::path file = engine::Application::PersistentDataPath() / SCREENSHOT_FILE;
    engine::ScreenCapture::CaptureScreenshot(file);
    co_await engine::WaitForSecondsRealtime{0.5f};
    sdk::ShareSheet::Share(ShareText(), file);
    _block = false;
}

}  // namespace UITemplate
