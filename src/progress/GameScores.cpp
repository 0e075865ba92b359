/*
 * Implements the player record's setters and the values it derives from elsewhere. Changes are
 * stored first and then announced through events, so a listener that reads the record sees the new
 * value. The current group and the star level are worked out from GamePresets::Instance, while
 * language and advert consent are read from their own stores and not kept in the record.
 */
#include "progress/GameScores.h"

#include <stdexcept>

#include "engine/Prefs.h"
#include "localisation/MultiLanguageManager.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"

namespace UITemplate {

LevelGroup& GameScores::CurrentLevelGroup() const {
    const GamePresets* presets = GamePresets::Instance;
    if (!presets) throw std::out_of_range("no level groups: the game presets are not in the scene");
    if (CurrentLevelGroupIndex < 0 ||
        static_cast<std::size_t>(CurrentLevelGroupIndex) >= presets->Difficulties.size())
        throw std::out_of_range("no level group at index " + std::to_string(CurrentLevelGroupIndex));
    return *presets->Difficulties[static_cast<std::size_t>(CurrentLevelGroupIndex)];
}

void GameScores::SetCoin(int value) {
    const int old = _coin;
    _coin = value;
    OnCoinChanged.Raise(old, value);
    // Coins come from hints and rewards at any moment, not only before a pause: saved at
    // once, the store writes them with its flush at the end of the frame.
    if (Scores::IsHeld(*this)) Scores::Save();
}

void GameScores::UpdateStarLevel() {
    const GamePresets* presets = GamePresets::Instance;
    if (!presets) return;
    int total = 0;
    for (const auto& group : presets->Difficulties)
        if (group) total += group->GetAllNumStarInWorld();
    // The old values, progress included, are taken before the fields they come from are
    // overwritten.
    const int lastLevel = _starLevel;
    const int lastStar = CurrentStar;
    const float lastProgress = StarLevelProgress();
    TotalStar = STARS_PER_LEVEL;
    // Seven stars give level 1 + 7 / 3 = 3 with a remainder of 1, so the progress is one third.
    _starLevel = 1 + total / TotalStar;
    CurrentStar = total % TotalStar;
    if (_starLevel != lastLevel) OnStarChanged.Raise(lastLevel, _starLevel);
    // Going from 4 stars to 7 leaves the remainder at 1, so only OnStarChanged is raised.
    if (CurrentStar != lastStar) OnCurrentStarChanged.Raise(lastProgress, StarLevelProgress());
}

std::string GameScores::Language() const {
    return MultiLanguage::MultiLanguageManager::CurrentLanguage();
}

void GameScores::SetLanguage(const std::string& code) {
    MultiLanguage::MultiLanguageManager::SetCurrentLanguage(code);
}

void GameScores::SetIsSound(bool value) {
    _isSound = value;
    SoundSwitched.Raise(value);
}

bool GameScores::IsPersonalized() const {
    // With nothing stored the default of 1 makes this true.
    return engine::Prefs::GetInt("result_gdpr_sdk", 1) == 1;
}

void GameScores::SetIsMusic(bool value) {
    _isMusic = value;
    MusicSwitched.Raise(value);
}

}  // namespace UITemplate
