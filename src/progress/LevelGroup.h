#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"

namespace UITemplate {

// One package of levels: authored name, level count, colours and icon, and the player's
// progress in it. Progress lives in the preference store, one entry per value, written
// at once; for a group named Easy and level 3 the keys are Completed_EASY,
// AverageTime_EASY, Easybest_move_level_3 and Easynum_star_level_3.
//
// Group assets are JSON resources "LevelGroups/<asset name>" with the authored fields
// below as members (colours as "#RRGGBB" or "#RRGGBBAA"); a member left out keeps its
// default.
class LevelGroup {
public:
    static constexpr const char* RESOURCE_FOLDER = "LevelGroups/";
    // A best move count at or above this is never stored.
    static constexpr int NO_BEST_MOVE = 1000;
    static constexpr int MAX_STARS = 3;  // of one level

    std::string AssetName;  // "EasyLevelGroup"
    std::string LevelGroupName = "Easy";
    int TotalLevel = 50;
    std::string ResourcesFolderPath = "Easy\\";
    int StarXPReward = 1;
    int NoOfHint = 4;
    engine::Color MainColor = engine::Color::White();
    engine::Color SecondColor = engine::Color::White();
    // Sprite resource path of the package icon; empty for none.
    std::string Emoji;

    // Stored progress reads back within what play produces (0 to TotalLevel completed,
    // 0 to 3 stars, best moves 1 to 999): a hand-edited value outside is corrected once,
    // with a log line.
    // Highest completed level; writing stores it as given.
    int CompletedLevel() const;
    void SetCompletedLevel(int value);
    float AverageCompletedTime() const;
    void SetAverageCompletedTime(float seconds);
    // "mm : ss" of the whole seconds of the average.
    std::string AverageCompletedTimeString() const;

    int GetBestMove(int level, int defaultMove) const;
    int GetNumStarInWorld(int level, int defaultStar) const;
    // Stars of levels 1 to TotalLevel.
    int GetAllNumStarInWorld() const;
    // Records a win: completion, stars and best moves only ever improve.
    void SetLevelCompleted(int levelNo, float timeToComplete, int starNumber, int movesNumber);

    std::string CompletedKey() const;
    std::string AverageTimeKey() const;
    std::string BestMoveKey(int level) const;
    std::string NumStarKey(int level) const;

    // The asset "LevelGroups/<assetName>", read once and shared; nullptr (logged) when
    // it is missing or unreadable.
    static std::shared_ptr<LevelGroup> Load(std::string_view assetName);
    // Parses asset text; throws std::runtime_error naming the asset when it is unusable.
    static LevelGroup Parse(std::string_view text, std::string_view assetName);

private:
    void SetBestMove(int level, int value) const;
    void SetNumStarInWorld(int level, int value) const;
};

}  // namespace UITemplate
