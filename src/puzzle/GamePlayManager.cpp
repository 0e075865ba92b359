/*
 * Runs the controls around the board: it fills the header, sells hints and passes restart and hint
 * requests on as game events. While the screen is enabled, it listens for coin, language and game
 * state changes, and each handler redraws the part of the header it concerns. A paid hint goes
 * through OnHint, which checks coins and then the board's history before it charges; a refusal
 * ends in Refuse, a sale in GrantHint. GrantHint changes nothing on the board itself, it only
 * plays the sound and raises the signal.
 */
#include "puzzle/GamePlayManager.h"

#include <exception>
#include <string>

#include "audio/SoundManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "flow/GameMessages.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/PackageController.h"
#include "puzzle/BarRegion.h"
#include "services/AdManager.h"
#include "services/Utilities.h"

using UITemplate::Scores;

namespace {

// The translation of "Level Number" with the number in place of {0}; the bare number
// when the language has no such text.
std::string LevelTitle(int level) {
    const std::string number = std::to_string(level);
    std::string text;
    if (!MultiLanguage::MultiLanguageManager::GetTranslateString("Level Number", text)) return number;
    // Only the first {0} is replaced, and its length is the 3 given here: "Level {0}" with level 7
    // becomes "Level 7". A text without the mark is returned as it is.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, number);
    return text;
}

}  // namespace

// This subscription lasts from Awake to OnDestroy, not from OnEnable to OnDisable like the others,
// so it stays in place while the screen is disabled.
void GamePlayManager::Awake() {
    UITemplate::AdManager::NonSkippableAdCompleted.Add<&GamePlayManager::AdManagerOnNonSkippableAdCompleted>(
        this);
    awoken_ = true;
}

void GamePlayManager::OnDestroy() {
    // Removes the handler only if Awake added it, since the event is static and holds a pointer to
    // this object.
    if (awoken_)
        UITemplate::AdManager::NonSkippableAdCompleted
            .Remove<&GamePlayManager::AdManagerOnNonSkippableAdCompleted>(this);
    awoken_ = false;
}

void GamePlayManager::OnEnable() {
    UITemplate::GameScores& scores = Scores::Instance();
    // Remembers which record was subscribed to, because Scores::Instance() may return another one
    // by the time OnDisable runs.
    subscribedRecord_ = &scores;
    scores.OnCoinChanged.Add<&GamePlayManager::OnCoinChanged>(this);
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Add<&GamePlayManager::RefreshLevelTitle>(this);
    UITemplate::GameManager::OnGameStateChanged.Add<&GamePlayManager::OnGameStateChanged>(this);
    RefreshHeader();
    NumCoinForHint = UITemplate::Utilities::AppInfo().NumCoinForHint;
    if (_hintPrice) _hintPrice->SetText(std::to_string(NumCoinForHint));
    // Colours the price at once instead of waiting for the balance to change. It must follow the
    // reading of NumCoinForHint, which the handler compares with: at a price of 15, 15 coins give
    // full white and 14 the faded one.
    OnCoinChanged(scores.Coin(), scores.Coin());
}

void GamePlayManager::OnGameStateChanged(UITemplate::GameState, UITemplate::GameState newState) {
    // Back from the pause card the screen stays enabled; a skip there changed the level.
    if (newState == UITemplate::GameState::GamePlay) RefreshHeader();
}

void GamePlayManager::RefreshHeader() {
    UITemplate::GameScores& scores = Scores::Instance();
    const int level = scores.CurrentLevelIndex;
    // Stays 0 if the package lookup throws, so the header then shows no stars but still gets its
    // title.
    int earned = 0;
    try {
        const UITemplate::LevelGroup& group = scores.CurrentLevelGroup();
        if (_mainImageLevel)
            _mainImageLevel->color = UITemplate::PackageController::CaptionBackground(group.MainColor);
        if (_secondImageLevel) _secondImageLevel->color = group.SecondColor;
        if (_difficultyText) {
            _difficultyText->SetTranslateId(group.LevelGroupName);
            _difficultyText->color = UITemplate::PackageController::TextColorOn(group.MainColor);
        }
        earned = group.GetNumStarInWorld(level, 0);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Gameplay header without a package: ") + e.what());
    }
    // Star i is lit when earned exceeds i: with 2 earned, stars 0 and 1 show and star 2 is hidden.
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->Object().SetActive(earned > static_cast<int>(i));
    RefreshLevelTitle();
}

void GamePlayManager::OnDisable() {
    if (_hintIcon) engine::Tween::Kill(*_hintIcon, true);  // the bulb back in its place
    // A record replaced meanwhile (a cloud load) is no longer the one to leave.
    if (subscribedRecord_ && subscribedRecord_ == &Scores::Instance())
        subscribedRecord_->OnCoinChanged.Remove<&GamePlayManager::OnCoinChanged>(this);
    subscribedRecord_ = nullptr;
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Remove<&GamePlayManager::RefreshLevelTitle>(this);
    UITemplate::GameManager::OnGameStateChanged.Remove<&GamePlayManager::OnGameStateChanged>(this);
}

void GamePlayManager::RefreshLevelTitle() {
    if (_textLevel) _textLevel->SetText(LevelTitle(Scores::Instance().CurrentLevelIndex));
}

void GamePlayManager::OnCoinChanged(int, int newValue) {
    // The price shows whether the player can pay it.
    if (_hintPrice)
        _hintPrice->color =
            newValue >= NumCoinForHint ? engine::Color::White() : engine::Color(1, 1, 1, 0.45f);
}

void GamePlayManager::OnRestart() {
    UITemplate::GameEvents::RestartAction();
}

void GamePlayManager::OnHint() {
    UITemplate::GameScores& scores = Scores::Instance();
    if (scores.Coin() < NumCoinForHint) {
        if (UITemplate::GameMessages::Instance)
            UITemplate::GameMessages::Instance->Flash(NOT_ENOUGH_COINS_MESSAGE);
        Refuse();
        return;
    }
    // Coins buy a move taken back; with none to take back the hint is not sold.
    if (!BarRegion::instance || BarRegion::instance->movingSteps().empty()) {
        Refuse();
        return;
    }
    // Nothing after this line gives coins back, so both checks must stay ahead of it.
    scores.SetCoin(scores.Coin() - NumCoinForHint);
    GrantHint();
}

void GamePlayManager::ShowRewarded() {
    using UITemplate::AdManager;
    if (engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable &&
        AdManager::IsNonSkippableAdReady()) {
        AdManager::ShowNonSkippableAd(UITemplate::AdLocation::GamePlay);  // the reward comes with the event
        return;
    }
    AdManager::LoadNonSkippableAd();
    OnVideoRewarded();
}

void GamePlayManager::AdManagerOnNonSkippableAdCompleted(UITemplate::AdLocation location, bool success) {
    if (location == UITemplate::AdLocation::Default && success) OnVideoRewarded();
}

void GamePlayManager::OnVideoRewarded() {
    GrantHint();
}

void GamePlayManager::Refuse() {
    // A shake started on a disabled screen would miss the cleanup in OnDisable.
    if (!_hintIcon || !IsActiveAndEnabled()) return;
    // A shake under way first jumps back to rest, so the bulb never drifts.
    engine::Tween::Kill(*_hintIcon, true);
    // Unscaled time keeps the shake running when game time is slowed or stopped.
    engine::Tween::ShakeX(*_hintIcon, SHAKE_DISTANCE, SHAKE_SECONDS).SetUnscaled();
}

// Counts every tween on the bulb, not just the shake.
bool GamePlayManager::Shaking() const {
    return _hintIcon && engine::Tween::Count(*_hintIcon) > 0;
}

void GamePlayManager::GrantHint() {
    if (_hintSound) UITemplate::SoundManager::Play(_hintSound, 1.0f, false);
    UITemplate::GameEvents::HintAction();
}
