#include "engine/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Store {
    std::mutex mutex;
    fs::path folder;
    nlohmann::json values = nlohmann::json::object();
    bool dirty = false;
    bool failing = false;  // the last save failed; said once in the log until one succeeds
};
Store& S() {
    static Store s;
    return s;
}

constexpr const char* kFile = "prefs.json";

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Parses a store file; nothing when it is missing, empty, or not a JSON object.
std::optional<nlohmann::json> ReadStore(const fs::path& file, bool& existed) {
    std::error_code ec;
    existed = fs::exists(file, ec);
    if (!existed) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

void MoveAside(const fs::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::error_code ec;
    for (int i = 0;; ++i) {
        std::string suffix = ".unreadable-";
        suffix += std::to_string(stamp);
        if (i > 0) {
            suffix += '-';
            suffix += std::to_string(i);
        }
        fs::path aside = file;
        aside += suffix;
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        // Where it cannot be renamed, a copy still keeps it from being lost under a save.
        if (ec) fs::copy_file(file, aside, ec);
        if (ec) {
            Log::Info("Preferences file " + file.filename().string() +
                      " is unreadable and cannot be kept aside: " + ec.message());
            return;
        }
        Log::Info("Preferences file " + file.filename().string() + " is unreadable; kept as " +
                  aside.filename().string());
        return;
    }
}

// Said once when saving starts to fail, and once when it works again.
bool SaveFailed(Store& s, const std::string& why) {
    if (!s.failing) Log::Info("Preferences not saved: " + why);
    s.failing = true;
    return false;
}

// JSON text holds UTF-8 only; other bytes would come back changed, so they are refused.
bool ValidUtf8(std::string_view text) {
    return Utf8::IsValid(text);
}

bool SaveLocked(Store& s) {
    if (s.folder.empty()) return false;
    std::error_code ec;
    fs::create_directories(s.folder, ec);
    const fs::path file = s.folder / kFile;
    const fs::path tmp = s.folder / "prefs.json.tmp";
    const fs::path bak = s.folder / "prefs.json.bak";
    const fs::path bakTmp = s.folder / "prefs.json.bak.tmp";
    const std::string text = s.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return SaveFailed(s, "cannot write " + tmp.string());
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) return SaveFailed(s, "write failed in " + s.folder.string());
    // The current file becomes the backup without ever leaving "prefs.json" missing.
    if (fs::exists(file, ec)) {
        fs::remove(bakTmp, ec);
        if (::link(file.c_str(), bakTmp.c_str()) == 0) fs::rename(bakTmp, bak, ec);
    }
    fs::rename(tmp, file, ec);
    if (ec) return SaveFailed(s, ec.message());
    SyncFolder(s.folder);
    s.dirty = false;
    if (s.failing) Log::Info("Preferences saved again");
    s.failing = false;
    return true;
}

}  // namespace

void Prefs::Open(const fs::path& folder) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.dirty) SaveLocked(s);  // what the store held for its previous folder
    s.failing = false;
    s.folder = folder;
    s.values = nlohmann::json::object();
    s.dirty = false;
    bool existed = false;
    if (auto j = ReadStore(folder / kFile, existed)) {
        s.values = std::move(*j);
        return;
    }
    if (existed) MoveAside(folder / kFile);
    bool backupExisted = false;
    if (auto j = ReadStore(folder / "prefs.json.bak", backupExisted)) {
        s.values = std::move(*j);
        if (existed) Log::Info("Preferences loaded from the backup");
        s.dirty = true;  // write a good main file again
        return;
    }
    if (backupExisted) MoveAside(folder / "prefs.json.bak");
}

void Prefs::Close() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.dirty) SaveLocked(s);
    s.folder.clear();
    s.values = nlohmann::json::object();
    s.dirty = false;
    s.failing = false;
}

const fs::path& Prefs::Folder() {
    return S().folder;
}

namespace {
template <class T>
void Put(std::string_view key, T value) {
    if (!ValidUtf8(key)) {
        Log::Info("Preference not set: its key is not UTF-8 text");
        return;
    }
    if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(value)) {
            Log::Info("Preference not set: " + std::string(key) + " is not a finite number");
            return;
        }
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (!ValidUtf8(value)) {
            Log::Info("Preference not set: the value of " + std::string(key) + " is not UTF-8 text");
            return;
        }
    }
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    nlohmann::json v(value);
    if (it != s.values.end() && *it == v && it->type() == v.type()) return;
    s.values[std::string(key)] = std::move(v);
    s.dirty = true;
}
}  // namespace

void Prefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_number_integer()) return defaultValue;
    // A hand-edited file may hold more than an int does: that is no int value either.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v)
                                                                                : defaultValue;
    }
    const auto v = it->get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v)
                                                                                        : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_number_float()) return defaultValue;
    const double v = it->get<double>();
    return std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_string()) return std::string(defaultValue);
    return it->get<std::string>();
}

bool Prefs::HasKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.values.erase(std::string(key)) > 0) s.dirty = true;
}

void Prefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.values.empty()) return;
    s.values = nlohmann::json::object();
    s.dirty = true;
}

bool Prefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return SaveLocked(s);
}

void Prefs::FlushIfDirty() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.dirty) SaveLocked(s);
}

bool Prefs::Dirty() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.dirty;
}

}  // namespace engine
