#include "engine/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <system_error>
#include <thread>
#include <type_traits>

#include "engine/DataFolder.h"
#include "engine/JsonDepth.h"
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
    bool failing = false;     // the last save failed; said once in the log until one succeeds
    bool memoryOnly = false;  // the folder or its file must not be written; said once at Open
    bool folderChecked = false;

    // The saver thread. Whoever writes a file holds `writing` from taking a snapshot off
    // `pending` until that snapshot is on disk, so a synchronous save that finds nothing
    // pending knows the last one handed over is written.
    std::mutex writing;
    std::optional<std::string> pending;  // the newest snapshot not yet written (older ones dropped)
    fs::path pendingFolder;
    std::condition_variable wake;
    std::thread saver;
    bool stopping = false;

    ~Store() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (saver.joinable()) saver.join();
    }
};
Store& S() {
    static Store s;
    return s;
}

constexpr const char* kFile = "prefs.json";
constexpr const char* kBackup = "prefs.json.bak";
constexpr const char* kTempPrefix = "prefs.json.tmp";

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

struct StoreFile {
    enum class State { Missing, Unreadable, Bad, Good };
    State state = State::Missing;
    nlohmann::json values;
    std::string why;  // for Unreadable: the system's reason
};

// A file that could not be read (no permission, an I/O error, a folder in its place) is
// no proof of lost data, unlike one that was read and does not parse.
StoreFile ReadStore(const fs::path& file) {
    StoreFile out;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;
        out.state = StoreFile::State::Unreadable;
        out.why = std::strerror(errno);
        return out;
    }
    std::string text;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            out.state = StoreFile::State::Unreadable;
            out.why = std::strerror(errno);
            ::close(fd);
            return out;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out.state = StoreFile::State::Bad;
    if (!JsonDepth::Within(text)) return out;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return out;
    out.state = StoreFile::State::Good;
    out.values = std::move(j);
    return out;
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

// From here on nothing in the folder is written; the values live on in memory.
void StayInMemory(Store& s, const std::string& why) {
    s.memoryOnly = true;
    Log::Info("Preferences: " + why + "; progress is kept in memory only and will not be saved");
}

// Temporary files of saves that a crash cut short.
void RemoveStaleTemps(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(kTempPrefix, 0) == 0) ::unlink(it->path().c_str());
}

// A new file of its own for this save: never an existing file, nor a link planted under
// the name, which the write would follow.
int CreateTemp(const fs::path& folder, fs::path& name) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string leaf = kTempPrefix;
        leaf += '-';
        leaf += std::to_string(::getpid());
        leaf += '-';
        leaf += std::to_string(salt ^ counter.fetch_add(1));
        name = folder / leaf;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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

// The folder may be written: it exists (made now if need be) and is the player's own.
bool FolderWritable(Store& s) {
    if (s.folder.empty() || s.memoryOnly) return false;
    if (!s.folderChecked) {
        std::error_code ec;
        fs::create_directories(s.folder, ec);
        if (const std::string problem = DataFolder::Problem(s.folder); !problem.empty()) {
            StayInMemory(s, problem);
            return false;
        }
        s.folderChecked = fs::is_directory(s.folder, ec);
    }
    return true;
}

// One durable write of `text` as the store file of `folder`. The caller holds `writing`;
// `failing` is only touched under it.
bool WriteStore(Store& s, const fs::path& folder, const std::string& text) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / kFile;
    const fs::path bak = folder / kBackup;
    const fs::path bakTmp = folder / "prefs.json.bak.tmp";

    fs::path tmp;
    const int fd = CreateTemp(folder, tmp);
    if (fd < 0) return SaveFailed(s, "cannot write in " + folder.string() + ": " + std::strerror(errno));
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(tmp.c_str());
        return SaveFailed(s, "write failed in " + folder.string());
    }
    // The current file becomes the backup without ever leaving "prefs.json" missing.
    if (fs::exists(file, ec)) {
        fs::remove(bakTmp, ec);
        if (::link(file.c_str(), bakTmp.c_str()) == 0) fs::rename(bakTmp, bak, ec);
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        ::unlink(tmp.c_str());
        return SaveFailed(s, ec.message());
    }
    SyncFolder(folder);
    if (s.failing) Log::Info("Preferences saved again");
    s.failing = false;
    return true;
}

std::string Snapshot(const Store& s) {
    return s.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A synchronous save of the values as they are now. The caller holds `writing` and `mutex`;
// a snapshot still pending is older, so it is dropped.
bool SaveLocked(Store& s) {
    if (!FolderWritable(s)) return false;
    s.pending.reset();
    if (!WriteStore(s, s.folder, Snapshot(s))) return false;
    s.dirty = false;
    return true;
}

// Writes what is pending (when the saver has not taken it yet). Holds `writing`.
void WritePendingLocked(Store& s, std::unique_lock<std::mutex>& lock) {
    if (!s.pending) return;
    std::string text = std::move(*s.pending);
    const fs::path folder = s.pendingFolder;
    s.pending.reset();
    lock.unlock();
    const bool ok = WriteStore(s, folder, text);
    lock.lock();
    if (!ok && folder == s.folder) s.dirty = true;  // tried again at the next flush
}

void SaverLoop(Store& s) {
    std::unique_lock lock(s.mutex);
    while (true) {
        s.wake.wait(lock, [&] { return s.stopping || s.pending; });
        if (!s.pending) return;  // stopping with nothing left to write
        lock.unlock();
        std::lock_guard writing(s.writing);
        lock.lock();
        WritePendingLocked(s, lock);
    }
}

}  // namespace

void Prefs::Open(const fs::path& folder) {
    Store& s = S();
    std::lock_guard writing(s.writing);
    std::unique_lock lock(s.mutex);
    WritePendingLocked(s, lock);
    if (s.dirty) SaveLocked(s);  // what the store held for its previous folder
    s.failing = false;
    s.memoryOnly = false;
    s.folderChecked = false;
    s.folder = folder;
    s.values = nlohmann::json::object();
    s.dirty = false;
    if (folder.empty()) return;
    // A folder that exists is checked before anything in it is read; a new one when the
    // first save creates it.
    if (const std::string problem = DataFolder::Problem(folder); !problem.empty()) {
        StayInMemory(s, problem);
        return;
    }
    RemoveStaleTemps(folder);
    StoreFile main = ReadStore(folder / kFile);
    if (main.state == StoreFile::State::Good) {
        s.values = std::move(main.values);
        return;
    }
    if (main.state == StoreFile::State::Unreadable) {
        StayInMemory(s, std::string(kFile) + " cannot be read (" + main.why + ")");
        return;
    }
    if (main.state == StoreFile::State::Bad) MoveAside(folder / kFile);
    StoreFile backup = ReadStore(folder / kBackup);
    switch (backup.state) {
        case StoreFile::State::Good:
            s.values = std::move(backup.values);
            if (main.state == StoreFile::State::Bad) Log::Info("Preferences loaded from the backup");
            s.dirty = true;  // write a good main file again
            break;
        case StoreFile::State::Unreadable:
            // A save would replace it; it may hold the only copy of the player's progress.
            StayInMemory(s, std::string(kBackup) + " cannot be read (" + backup.why + ")");
            break;
        case StoreFile::State::Bad:
            MoveAside(folder / kBackup);
            break;
        case StoreFile::State::Missing:
            break;
    }
}

void Prefs::Close() {
    Store& s = S();
    std::lock_guard writing(s.writing);
    std::unique_lock lock(s.mutex);
    WritePendingLocked(s, lock);
    if (s.dirty) SaveLocked(s);
    s.folder.clear();
    s.values = nlohmann::json::object();
    s.dirty = false;
    s.failing = false;
    s.memoryOnly = false;
    s.folderChecked = false;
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

bool Prefs::IsString(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    return it != s.values.end() && it->is_string();
}

bool Prefs::SameValue(std::string_view a, std::string_view b) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto ia = s.values.find(a);
    auto ib = s.values.find(b);
    return ia != s.values.end() && ib != s.values.end() && *ia == *ib && ia->type() == ib->type();
}

void Prefs::CopyKey(std::string_view from, std::string_view to) {
    if (!ValidUtf8(to)) return;
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(from);
    if (it == s.values.end() || from == to) return;
    nlohmann::json copy = *it;
    s.values[std::string(to)] = std::move(copy);
    s.dirty = true;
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
    std::lock_guard writing(s.writing);
    std::lock_guard lock(s.mutex);
    return SaveLocked(s);
}

void Prefs::FlushIfDirty() {
    Store& s = S();
    std::lock_guard writing(s.writing);
    std::unique_lock lock(s.mutex);
    if (s.dirty)
        SaveLocked(s);
    else
        WritePendingLocked(s, lock);
}

void Prefs::FlushLater() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.dirty || !FolderWritable(s)) return;
    s.pending = Snapshot(s);
    s.pendingFolder = s.folder;
    s.dirty = false;
    if (!s.saver.joinable()) s.saver = std::thread([&s] { SaverLoop(s); });
    s.wake.notify_one();
}

bool Prefs::Dirty() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.dirty;
}

}  // namespace engine
