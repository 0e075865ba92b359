#pragma once
#include <memory>
#include <string>

#include "engine/Event.h"
#include "progress/GamePlaySave.h"
#include "shared/DateTime.h"

namespace UITemplate {

class LevelGroup;

// The player record shared by the screens: coins, the level being played, the star
// level, the sound and music switches, the social prompt flags and the times of the last
// wheel spin and the last save. Reached through Scores::Instance(); its saved text is
// written by SaveText. Per-level progress is not here but in LevelGroup.
class GameScores {
public:
    GameScores() = default;
    GameScores(const GameScores&) = delete;
    GameScores& operator=(const GameScores&) = delete;

    int CurrentLevelIndex = 1;       // 1-based, inside the current group
    int CurrentLevelGroupIndex = 0;  // 0-based, into GamePresets::Instance->Difficulties

    engine::Event<int, int> OnCoinChanged;             // (last value, new value)
    engine::Event<int, int> OnStarChanged;             // (last value, new value)
    engine::Event<float, float> OnCurrentStarChanged;  // (last value, new value)
    static inline engine::Event<> BestScoreChanged;
    // Raised by the IsSound and IsMusic setters of every record, also of one being read
    // from a saved text; the sound hub follows them, so the record needs no audio.
    static inline engine::Event<bool> SoundSwitched;
    static inline engine::Event<bool> MusicSwitched;

    DateTime LastSpin;  // minimum date-time: never spun
    bool GooglePlayMessageShowed = false;
    bool GooglePlayMessageAllowed = false;
    DateTime LastSaveDate;
    bool FromSave = false;
    std::shared_ptr<::GamePlaySave> GamePlaySave;  // the interrupted game, if any

    // The group at CurrentLevelGroupIndex; throws std::out_of_range when there is none.
    LevelGroup& CurrentLevelGroup() const;

    // The most coins a record holds: far above what play earns, and far enough below the
    // int limit that adding any reward cannot overflow.
    static constexpr int MAX_COIN = 999'999'999;

    int Coin() const { return _coin; }
    // Raises OnCoinChanged(old, new) on every write, also an unchanged one; the held
    // record is then saved.
    void SetCoin(int value);
    // Every STARS_PER_LEVEL stars won over all packages make one star level.
    static constexpr int STARS_PER_LEVEL = 3;
    int StarLevel() const { return _starLevel; }
    float StarLevelProgress() const {
        return static_cast<float>(CurrentStar) / static_cast<float>(TotalStar);
    }

    // Star level and progress from the stars stored for every package: level 1 + stars / 3,
    // progress (stars mod 3) / 3. Raises OnStarChanged and OnCurrentStarChanged for what
    // changed. Without the packages (no presets in the scene) nothing changes.
    void UpdateStarLevel();

    // The localisation manager's current code; writing switches the language.
    std::string Language() const;
    void SetLanguage(const std::string& code);

    bool IsSound() const { return _isSound; }
    // Stores the switch and raises SoundSwitched (the hub turns effects on or off).
    void SetIsSound(bool value);
    // The player's consent for personalised adverts (preference "result_gdpr_sdk" == 1).
    bool IsPersonalized() const;
    bool IsMusic() const { return _isMusic; }
    void SetIsMusic(bool value);
    int BestScore() const { return _bestScore; }

    bool HasGamePlaySave() const { return GamePlaySave != nullptr; }
    void ClearSave() { GamePlaySave.reset(); }

private:
    friend class SaveText;

    int _coin = 50;
    int _starLevel = 1;
    int CurrentStar = 0;
    int TotalStar = STARS_PER_LEVEL;
    bool _isSound = true;
    bool _isMusic = true;
    int _bestScore = 0;
};

}  // namespace UITemplate
