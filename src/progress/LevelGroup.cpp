/*
 * Loads level packages from JSON assets and keeps the player's progress in them in the preference
 * store. Load() hands out one shared object per asset name and relies on Parse() to reject
 * unusable text. The progress methods hold no state of their own: each builds a key from
 * LevelGroupName and reads or writes the store, with integer reads passing through ReadInRange().
 * SetLevelCompleted() ties them together after a win.
 */
#include "progress/LevelGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/RunState.h"

namespace UITemplate {
namespace {

// ASCII only: the keys must not change with the player's locale.
std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The transparent comparison std::less<> lets Load() look up a string_view without building a
// string first.
std::map<std::string, std::shared_ptr<LevelGroup>, std::less<>>& Cache() {
    static engine::RunValue<std::map<std::string, std::shared_ptr<LevelGroup>, std::less<>>> cache;
    return cache;
}

// Stored progress is used in sums and counts, so a hand-edited number outside what play
// can produce is corrected where it is read, once, with a log line.
int ReadInRange(const std::string& key, int defaultValue, int low, int high) {
    const int value = engine::Prefs::GetInt(key, defaultValue);
    // A missing key returns the caller's default untouched, even outside the range: NO_BEST_MOVE
    // is 1000 while the highest valid best move is 999, and clamping it would invent a record.
    if (!engine::Prefs::HasKey(key) || (value >= low && value <= high)) return value;
    const int clamped = std::clamp(value, low, high);
    engine::Log::Info("Progress " + key + " was " + std::to_string(value) + ", out of range; corrected to " +
                      std::to_string(clamped));
    // Writing the corrected number back makes the next read pass the range test, so the log line
    // is not repeated.
    engine::Prefs::SetInt(key, clamped);
    return clamped;
}

}  // namespace

std::string LevelGroup::CompletedKey() const {
    return "Completed_" + UpperAscii(LevelGroupName);
}
std::string LevelGroup::AverageTimeKey() const {
    return "AverageTime_" + UpperAscii(LevelGroupName);
}
// Unlike the two keys above, the per-level keys use the group name as authored, without
// upper-casing. Changing either form would cut players off from their stored progress.
std::string LevelGroup::BestMoveKey(int level) const {
    return LevelGroupName + "best_move_level_" + std::to_string(level);
}
std::string LevelGroup::NumStarKey(int level) const {
    return LevelGroupName + "num_star_level_" + std::to_string(level);
}

int LevelGroup::CompletedLevel() const {
    // std::clamp needs low <= high, so a negative TotalLevel is treated as 0.
    return ReadInRange(CompletedKey(), 0, 0, std::max(TotalLevel, 0));
}
void LevelGroup::SetCompletedLevel(int value) {
    engine::Prefs::SetInt(CompletedKey(), value);
}
float LevelGroup::AverageCompletedTime() const {
    return engine::Prefs::GetFloat(AverageTimeKey(), 0.0f);
}
void LevelGroup::SetAverageCompletedTime(float seconds) {
    engine::Prefs::SetFloat(AverageTimeKey(), seconds);
}

std::string LevelGroup::AverageCompletedTimeString() const {
    // 125.7 s becomes 125 whole seconds, then 2 minutes and 125 - 120 = 5 seconds, shown as "02 :
    // 05". Minutes are not wrapped into hours.
    const auto s = static_cast<long long>(std::floor(AverageCompletedTime()));
    const long long minutes = s / 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02lld : %02lld", minutes, s - 60 * minutes);
    return buffer;
}

int LevelGroup::GetBestMove(int level, int defaultMove) const {
    return ReadInRange(BestMoveKey(level), defaultMove, 1, NO_BEST_MOVE - 1);
}

void LevelGroup::SetBestMove(int level, int value) const {
    // With no record the comparison is against 1000, so a first result below that is stored; later
    // ones must be strictly lower.
    if (value < GetBestMove(level, NO_BEST_MOVE)) engine::Prefs::SetInt(BestMoveKey(level), value);
}

int LevelGroup::GetNumStarInWorld(int level, int defaultStar) const {
    return ReadInRange(NumStarKey(level), defaultStar, 0, MAX_STARS);
}

void LevelGroup::SetNumStarInWorld(int level, int value) const {
    if (GetNumStarInWorld(level, 0) < value) engine::Prefs::SetInt(NumStarKey(level), value);
}

int LevelGroup::GetAllNumStarInWorld() const {
    int sum = 0;
    // Levels are numbered from 1, so the last one is TotalLevel itself.
    for (int i = 1; i <= TotalLevel; ++i) sum += GetNumStarInWorld(i, 0);
    return sum;
}

void LevelGroup::SetLevelCompleted(int levelNo, float timeToComplete, int starNumber, int movesNumber) {
    // Replaying a level below the highest completed one leaves the stored level as it is.
    if (levelNo >= CompletedLevel()) SetCompletedLevel(levelNo);
    if (GetNumStarInWorld(levelNo, 0) < starNumber) SetNumStarInWorld(levelNo, starNumber);
    if (movesNumber < GetBestMove(levelNo, NO_BEST_MOVE)) SetBestMove(levelNo, movesNumber);

    // A running mean weighted by the highest completed level, not by the number of wins.
    const float average = AverageCompletedTime();
    // Read after the update above, so the count already includes the level just won.
    const int completed = CompletedLevel();
    if (completed <= 0) return;  // no level 1 yet: there is nothing to average over
    const float c = static_cast<float>(completed);
    // An average of 60 s, a win in 100 s and a highest level of 4 give (60 * 3 + 100) / 4 = 70. A
    // replay of level 2 is weighted by the same 4.
    SetAverageCompletedTime(std::fabs(average * (c - 1.0f) + timeToComplete) / c);
}

LevelGroup LevelGroup::Parse(std::string_view text, std::string_view assetName) {
    const std::string name(assetName);
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) throw std::runtime_error("level group " + name + " is not a JSON object");

    LevelGroup group;
    group.AssetName = name;
    // These three readers share one rule: an absent member keeps the default already in group, and
    // one of the wrong type throws with the asset and member named.
    const auto readString = [&](const char* key, std::string& out) {
        if (!root.contains(key)) return;
        if (!root[key].is_string())
            throw std::runtime_error("level group " + name + ": " + key + " is not text");
        out = root[key].get<std::string>();
    };
    const auto readInt = [&](const char* key, int& out) {
        if (!root.contains(key)) return;
        if (!root[key].is_number_integer())
            throw std::runtime_error("level group " + name + ": " + key + " is not an integer");
        out = root[key].get<int>();
    };
    const auto readColor = [&](const char* key, engine::Color& out) {
        if (!root.contains(key)) return;
        const auto color =
            root[key].is_string() ? engine::Color::FromHex(root[key].get<std::string>()) : std::nullopt;
        if (!color) throw std::runtime_error("level group " + name + ": " + key + " is not a colour");
        out = *color;
    };
    readString("LevelGroupName", group.LevelGroupName);
    readInt("TotalLevel", group.TotalLevel);
    readString("ResourcesFolderPath", group.ResourcesFolderPath);
    readInt("StarXPReward", group.StarXPReward);
    readInt("NoOfHint", group.NoOfHint);
    readColor("MainColor", group.MainColor);
    readColor("SecondColor", group.SecondColor);
    readString("Emoji", group.Emoji);
    // The name is part of every progress key, so groups without one would share their entries.
    if (group.LevelGroupName.empty()) throw std::runtime_error("level group " + name + " has no name");
    if (group.TotalLevel < 0) throw std::runtime_error("level group " + name + " has a negative level count");
    return group;
}

std::shared_ptr<LevelGroup> LevelGroup::Load(std::string_view assetName) {
    auto& cache = Cache();
    // Every caller gets the same object, so a change made to it through one pointer is seen by all
    // holders.
    if (auto it = cache.find(assetName); it != cache.end()) return it->second;
    const std::string path = RESOURCE_FOLDER + std::string(assetName);
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Info("Level group not found: " + path);
        return nullptr;
    }
    try {
        auto group = std::make_shared<LevelGroup>(Parse(*text, assetName));
        // Only a group that parsed is cached; a missing or unreadable one is tried, and logged,
        // again on the next call.
        cache.emplace(std::string(assetName), group);
        return group;
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Level group unreadable: ") + e.what());
        return nullptr;
    }
}

}  // namespace UITemplate
