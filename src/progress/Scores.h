#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/RunState.h"

#include "progress/GameScores.h"

namespace UITemplate {

// Owns the single player record. The first use of Instance() loads it from the
// preference "GameSave" (a saved text that cannot be read is logged and kept under
// "GameSave_unreadable", and a new record starts); Save() writes it back.
class Scores {
public:
    static constexpr const char* SAVE_KEY = "GameSave";
    static constexpr const char* UNREADABLE_KEY = "GameSave_unreadable";

    Scores() = delete;

    static GameScores& Instance();
    // Replaces the held record; nothing else happens.
    static void SetInstance(std::shared_ptr<GameScores> scores);
    static bool HasSave();
    // Whether `record` is the held one (and not, say, a record read for comparison).
    static bool IsHeld(const GameScores& record);
    // Stamps LastSaveDate with the local time and stores the saved text under "GameSave".
    // The store writes it to disk with its next flush.
    static void Save();
    // Logs the record's text and makes it the held record, without saving.
    static void LoadSave(std::shared_ptr<GameScores> scores);
    // A record parsed from a saved text, leaving the held one alone; null for the text
    // "null" and (logged) for a text that cannot be read.
    static std::shared_ptr<GameScores> StringToData(std::string_view saveString);

private:
    static std::shared_ptr<GameScores> LoadOrCreate();
    static inline engine::RunValue<std::shared_ptr<GameScores>> _instance;
};

}  // namespace UITemplate
