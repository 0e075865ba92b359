#include "puzzle/GamePlayManager.h"

#include <exception>
#include <string>

#include "audio/SoundManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "flow/GameEvents.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "puzzle/BarRegion.h"

using UITemplate::Scores;

namespace {

// The translation of "Level Number" with the number in place of {0}; the bare number
// when the language has no such text.
std::string LevelTitle(int level) {
    const std::string number = std::to_string(level);
    std::string text;
    if (!MultiLanguage::MultiLanguageManager::GetTranslateString("Level Number", text)) return number;
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, number);
    return text;
}

}  // namespace

void GamePlayManager::Remap(const engine::CloneMap& map) {
    _mainImageLevel = map.Map(_mainImageLevel);
    _secondImageLevel = map.Map(_secondImageLevel);
    _textLevel = map.Map(_textLevel);
    _difficultyText = map.Map(_difficultyText);
    for (engine::Image*& star : _stars) star = map.Map(star);
    _hintButton = map.Map(_hintButton);
}

void GamePlayManager::OnEnable() {
    UITemplate::GameScores& scores = Scores::Instance();
    subscribedRecord_ = &scores;
    scores.OnCoinChanged.Add<&GamePlayManager::OnCoinChanged>(this);
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Add<&GamePlayManager::RefreshLevelTitle>(this);

    const int level = scores.CurrentLevelIndex;
    int earned = 0;
    try {
        const UITemplate::LevelGroup& group = scores.CurrentLevelGroup();
        if (_mainImageLevel) _mainImageLevel->color = group.MainColor;
        if (_secondImageLevel) _secondImageLevel->color = group.SecondColor;
        if (_difficultyText) _difficultyText->SetTranslateId(group.LevelGroupName);
        earned = group.GetNumStarInWorld(level, 0);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Gameplay header without a package: ") + e.what());
    }
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->Object().SetActive(earned > static_cast<int>(i));
    RefreshLevelTitle();
    RefreshHint();
}

void GamePlayManager::OnDisable() {
    // A record replaced meanwhile (a cloud load) is no longer the one to leave.
    if (subscribedRecord_ && subscribedRecord_ == &Scores::Instance())
        subscribedRecord_->OnCoinChanged.Remove<&GamePlayManager::OnCoinChanged>(this);
    subscribedRecord_ = nullptr;
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Remove<&GamePlayManager::RefreshLevelTitle>(this);
}

void GamePlayManager::RefreshLevelTitle() {
    if (_textLevel) _textLevel->SetText(LevelTitle(Scores::Instance().CurrentLevelIndex));
}

void GamePlayManager::RefreshHint() {
    const int coins = Scores::Instance().Coin();
    if (_hintButton)
        if (auto* button = _hintButton->GetComponent<engine::Selectable>())
            button->SetInteractable(coins >= NumCoinForHint);
}

void GamePlayManager::OnCoinChanged(int, int) {
    RefreshHint();
}

void GamePlayManager::OnRestart() {
    UITemplate::GameEvents::RestartAction();
}

void GamePlayManager::OnHint() {
    UITemplate::GameScores& scores = Scores::Instance();
    if (scores.Coin() < NumCoinForHint) return;
    // Coins buy a move taken back; with none to take back the hint is not sold.
    if (!BarRegion::instance || BarRegion::instance->movingSteps().empty()) return;
    scores.SetCoin(scores.Coin() - NumCoinForHint);
    GrantHint();
}

void GamePlayManager::OnVideoRewarded() {
    GrantHint();
}

void GamePlayManager::GrantHint() {
    if (_hintSound) UITemplate::SoundManager::Play(_hintSound, 1.0f, false);
    UITemplate::GameEvents::HintAction();
}
