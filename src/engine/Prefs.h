#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: one JSON object in "prefs.json" of the data folder.
// A save writes "prefs.json.tmp", fsyncs it, keeps the current file as "prefs.json.bak",
// renames the new file over "prefs.json" and fsyncs the folder, so a crash at any point
// leaves either the old or the new values of every key. A file that does not parse is
// moved aside (never overwritten) and the backup is loaded. A file that cannot be read at
// all (no permission) is left alone, as is a folder another user owns or can write: the
// store then lives in memory only and says so once. Until Open, the store lives in
// memory only. Reads of a missing key or of another type return the default.
class Prefs {
public:
    static void Open(const std::filesystem::path& folder);
    static void Close();  // saves what changed, then forgets the folder and the values
    static const std::filesystem::path& Folder();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static bool IsString(std::string_view key);
    // Both keys exist and hold equal values of one type.
    static bool SameValue(std::string_view a, std::string_view b);
    // Puts a copy of the value of `from`, whatever its type, under `to`.
    static void CopyKey(std::string_view from, std::string_view to);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file now (when there is a folder); false when the write failed.
    static bool Save();
    // Saves only when something changed since the last save, and waits until every
    // change handed to the saver thread is on disk too (pause, quit).
    static void FlushIfDirty();
    // Hands a snapshot of what changed to the saver thread, which writes it as Save does;
    // snapshots handed over while it writes coalesce into the newest. The frame's flush:
    // it never waits for the disk. A failed write makes the store dirty again.
    static void FlushLater();
    static bool Dirty();
};

}  // namespace engine
