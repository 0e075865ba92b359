/*
 * Holds the one player record and moves it between memory and the preferences. The first
 * Instance() call builds the record through LoadOrCreate(), which parses the saved text with
 * SaveText; Save() turns the held record back into text. HasSave() and Save() go through
 * Instance() and so can trigger that load, while IsHeld() only looks at what is already held.
 */
#include "progress/Scores.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "localisation/MultiLanguageManager.h"
#include "progress/SaveText.h"

namespace UITemplate {
namespace {

// Keeps an unreadable saved value, as it is and whatever its type, under a key of its
// own; an older unreadable value that differs is not overwritten either.
std::string KeepUnreadable() {
    // Tries GameSave_unreadable, then GameSave_unreadable_2, _3 and so on, stopping at the first
    // key that is free or already holds this same value, so meeting one bad save repeatedly takes
    // up one key.
    std::string key = Scores::UNREADABLE_KEY;
    for (int i = 2; engine::Prefs::HasKey(key) && !engine::Prefs::SameValue(key, Scores::SAVE_KEY); ++i)
        key = std::string(Scores::UNREADABLE_KEY) + "_" + std::to_string(i);
    engine::Prefs::CopyKey(Scores::SAVE_KEY, key);
    return key;
}

}  // namespace

std::shared_ptr<GameScores> Scores::LoadOrCreate() {
    if (!engine::Prefs::HasKey(SAVE_KEY)) return std::make_shared<GameScores>();
    std::string reason = "it is not a text";
    if (engine::Prefs::IsString(SAVE_KEY)) {
        const std::string text = engine::Prefs::GetString(SAVE_KEY);
        SaveText::ReadResult read = SaveText::Read(text);
        if (read.scores) return read.scores;
        reason = !read.error.empty() ? read.error : text.empty() ? "the text is empty" : "it holds no record";
    }
    const std::string kept = KeepUnreadable();
    engine::Log::Info("Saved game is unreadable (" + reason + "); kept as " + kept + ", starting a new one");
    return std::make_shared<GameScores>();
}

GameScores& Scores::Instance() {
    if (!_instance) {
        // Assigned before the steps below, so code they run that asks for Instance() gets this
        // record instead of starting a second load.
        _instance = LoadOrCreate();
        // The record's language is the localisation manager's own; this only re-applies it.
        GameScores& record = *_instance;
        const std::string language = record.Language();
        record.SetLanguage(language.empty() ? MultiLanguage::MultiLanguageManager::CurrentLanguage()
                                            : language);
        record.UpdateStarLevel();
    }
    return *_instance;
}

// Null empties the slot, and the next Instance() call loads from the preferences again.
void Scores::SetInstance(std::shared_ptr<GameScores> scores) {
    _instance = std::move(scores);
}

bool Scores::HasSave() {
    return Instance().HasGamePlaySave();
}

void Scores::Save() {
    GameScores& record = Instance();
    // Stamped first so that the written text carries the new date.
    record.LastSaveDate = DateTime::Now();
    engine::Prefs::SetString(SAVE_KEY, SaveText::Write(record));
}

bool Scores::IsHeld(const GameScores& record) {
    return _instance.Get().get() == &record;
}

void Scores::LoadSave(std::shared_ptr<GameScores> scores) {
    engine::Log::Info(scores ? SaveText::Write(*scores) : std::string("null"));
    _instance = std::move(scores);
}

std::shared_ptr<GameScores> Scores::StringToData(std::string_view saveString) {
    SaveText::ReadResult read = SaveText::Read(saveString);
    if (!read.scores && !read.error.empty())
        engine::Log::Info("Saved game text is unreadable: " + read.error);
    return read.scores;
}

}  // namespace UITemplate
