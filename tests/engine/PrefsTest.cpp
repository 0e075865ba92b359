#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "EngineFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using engine::Prefs;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Files in the folder whose names contain `part`.
std::vector<fs::path> FilesWith(const fs::path& dir, const std::string& part) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
    return out;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = enginetest::ScratchFolder(
            "bars-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        engine::Log::SetSink([this](std::string_view line) { logs.emplace_back(line); });
    }
    void TearDown() override {
        Prefs::Close();
        engine::Log::SetSink({});
        fs::remove_all(dir);
    }
    void Reopen() {
        Prefs::Close();
        Prefs::Open(dir);
    }
    std::size_t LogsContaining(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& l : logs) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    fs::path dir;
    std::vector<std::string> logs;
};

TEST_F(PrefsTest, TypedValuesKeysAndDefaults) {
    Prefs::Open(dir);
    Prefs::SetInt("coins", 250);
    Prefs::SetInt("negative", -7);
    Prefs::SetInt("max", std::numeric_limits<int>::max());
    Prefs::SetFloat("volume", 0.35f);
    Prefs::SetFloat("tiny", 1e-30f);
    Prefs::SetFloat("whole", 2.0f);
    Prefs::SetString("name", "Ann");
    Prefs::SetString("empty", "");

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after a reload");
        struct Case {
            const char* key;
            int asInt;
            float asFloat;
            std::string asString;
        };
        // Each read of the wrong type gives its default (-1, -1.5, "default").
        const std::vector<Case> cases = {
            {"coins", 250, -1.5f, "default"},
            {"negative", -7, -1.5f, "default"},
            {"max", std::numeric_limits<int>::max(), -1.5f, "default"},
            {"volume", -1, 0.35f, "default"},
            {"tiny", -1, 1e-30f, "default"},
            {"whole", -1, 2.0f, "default"},
            {"name", -1, -1.5f, "Ann"},
            {"empty", -1, -1.5f, ""},
            {"missing", -1, -1.5f, "default"},
        };
        for (const auto& tc : cases) {
            SCOPED_TRACE(tc.key);
            EXPECT_EQ(Prefs::GetInt(tc.key, -1), tc.asInt);
            EXPECT_EQ(Prefs::GetFloat(tc.key, -1.5f), tc.asFloat);
            EXPECT_EQ(Prefs::GetString(tc.key, "default"), tc.asString);
            EXPECT_EQ(Prefs::HasKey(tc.key), std::string(tc.key) != "missing");
        }
        EXPECT_EQ(Prefs::GetInt("missing"), 0);
        EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
        EXPECT_EQ(Prefs::GetString("missing"), "");
        ASSERT_TRUE(Prefs::Save());
        Reopen();
    }

    // Changing a key's type replaces it.
    Prefs::SetString("coins", "many");
    EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
    EXPECT_EQ(Prefs::GetString("coins"), "many");

    Prefs::DeleteKey("coins");
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_EQ(Prefs::GetString("coins", "gone"), "gone");
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_TRUE(Prefs::HasKey("name"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("name"));
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_FALSE(Prefs::HasKey("volume"));
}

TEST_F(PrefsTest, OutOfRangeAndNonFiniteValues) {
    Prefs::Open(dir);
    fs::create_directories(dir);
    // A hand-edited file with numbers an int or a float cannot hold.
    WriteFile(dir / "prefs.json", R"({"big": 10000000000, "huge": 1e300, "ok": 5, "neg": -10000000000})");
    Reopen();
    EXPECT_EQ(Prefs::GetInt("big", -1), -1);
    EXPECT_EQ(Prefs::GetInt("neg", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("huge", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetInt("ok"), 5);

    // Infinity and NaN have no JSON form: refused with a log line, the old value kept.
    Prefs::SetFloat("f", 1.5f);
    logs.clear();
    Prefs::SetFloat("f", std::numeric_limits<float>::infinity());
    Prefs::SetFloat("f", std::nanf(""));
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
    Reopen();
    EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
}

TEST_F(PrefsTest, Utf8KeysAndValuesRoundTrip) {
    Prefs::Open(dir);
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Language", "Français"},
        {"ключ", "значение"},
        {"鍵🔑", "値🎉"},
        {"", "empty key"},
        {"quote\"back\\slash", "tab\tnew\nline"},
        {"nul", std::string("a\0b", 3)},
        {"GameSave", R"({"coins":5,"name":"Zoë"})"},
        {"Completed_EASY", std::string(10000, 'x')},
    };
    for (const auto& [k, v] : pairs) Prefs::SetString(k, v);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    for (const auto& [k, v] : pairs) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Prefs::HasKey(k));
        EXPECT_EQ(Prefs::GetString(k), v);
    }

    // Bytes that are not UTF-8 cannot be kept as they are: refused with a log line.
    logs.clear();
    Prefs::SetString("bad-value", "\xff\xfe");
    Prefs::SetInt("bad\xc3key", 1);
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_FALSE(Prefs::HasKey("bad-value"));
    EXPECT_FALSE(Prefs::HasKey("bad\xc3key"));
}

struct FileId {
    ino_t inode = 0;
    std::int64_t mtimeNs = 0;
    bool operator==(const FileId&) const = default;
};
FileId IdOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return {};
    return {st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

TEST_F(PrefsTest, FlushIfDirtyWritesOnlyAfterARealChange) {
    Prefs::Open(dir);
    Prefs::FlushIfDirty();
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));  // nothing changed yet: nothing written
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 0.5f);
    Prefs::SetString("c", "x");
    EXPECT_TRUE(Prefs::Dirty());
    Prefs::FlushIfDirty();
    EXPECT_FALSE(Prefs::Dirty());
    const FileId main = IdOf(dir / "prefs.json");
    ASSERT_NE(main.inode, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));

    struct Case {
        const char* name;
        std::function<void()> op;
        bool writes;
    };
    const std::vector<Case> cases = {
        {"same int", [] { Prefs::SetInt("a", 1); }, false},
        {"same float", [] { Prefs::SetFloat("b", 0.5f); }, false},
        {"same string", [] { Prefs::SetString("c", "x"); }, false},
        {"delete a missing key", [] { Prefs::DeleteKey("zzz"); }, false},
        {"reads",
         [] {
             (void)Prefs::GetInt("a");
             (void)Prefs::HasKey("q");
         },
         false},
        {"nothing", [] {}, false},
        {"new int", [] { Prefs::SetInt("a", 2); }, true},
        {"int to float of the same number", [] { Prefs::SetFloat("a", 2.0f); }, true},
        {"delete a key", [] { Prefs::DeleteKey("c"); }, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        const FileId before = IdOf(dir / "prefs.json");
        tc.op();
        EXPECT_EQ(Prefs::Dirty(), tc.writes);
        Prefs::FlushIfDirty();
        EXPECT_FALSE(Prefs::Dirty());
        EXPECT_EQ(IdOf(dir / "prefs.json") == before, !tc.writes);
    }
    Prefs::DeleteAll();
    Prefs::FlushIfDirty();
    const FileId cleared = IdOf(dir / "prefs.json");
    Prefs::DeleteAll();  // already empty
    Prefs::FlushIfDirty();
    EXPECT_EQ(IdOf(dir / "prefs.json"), cleared);
}

// The frame's flush hands snapshots to the saver thread; the pause notice's flush waits
// until the newest is on disk, and later snapshots replace older ones not yet written.
TEST_F(PrefsTest, FlushLaterSavesOnTheSaverThreadAndPauseWaitsForIt) {
    Prefs::Open(dir);
    Prefs::FlushLater();
    Prefs::FlushIfDirty();
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));  // nothing changed: nothing written
    for (int i = 1; i <= 300; ++i) {
        Prefs::SetInt("n", i);
        Prefs::SetString("s", std::to_string(i));
        Prefs::FlushLater();
        EXPECT_FALSE(Prefs::Dirty());
    }
    Prefs::FlushIfDirty();
    const auto j = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
    EXPECT_EQ(j.at("n"), 300);
    EXPECT_EQ(j.at("s"), "300");
    // A change right before closing is not lost either.
    Prefs::SetInt("n", 301);
    Prefs::FlushLater();
    Prefs::Close();
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("n"), 301);
}

TEST_F(PrefsTest, SaveKeepsThePreviousFileAsBackup) {
    Prefs::Open(dir);
    Prefs::SetInt("gen", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("gen", 2);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_NE(ReadFile(dir / "prefs.json").find("2"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "prefs.json.bak").find("1"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    // Without a folder the store lives in memory and Save says so.
    Prefs::Close();
    Prefs::SetInt("memory", 1);
    EXPECT_EQ(Prefs::GetInt("memory"), 1);
    EXPECT_FALSE(Prefs::Save());
}

TEST_F(PrefsTest, ABadFileIsKeptAsideAndTheBackupLoaded) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& good)> bad;  // from the good text
    };
    const std::vector<Case> cases = {
        {"corrupt", [](const std::string&) { return std::string("{\"gen\": 2, oops"); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"not an object", [](const std::string&) { return std::string("[1, 2, 3]"); }},
        {"binary junk", [](const std::string&) { return std::string("\x00\xff\x13\x37", 4); }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Prefs::Close();
        fs::remove_all(dir);
        logs.clear();
        Prefs::Open(dir);
        Prefs::SetInt("gen", 1);
        Prefs::SetString("name", "first");
        ASSERT_TRUE(Prefs::Save());
        Prefs::SetInt("gen", 2);
        Prefs::SetString("name", "second");
        ASSERT_TRUE(Prefs::Save());
        Prefs::Close();

        const std::string bad = tc.bad(ReadFile(dir / "prefs.json"));
        WriteFile(dir / "prefs.json", bad);
        Prefs::Open(dir);
        EXPECT_EQ(Prefs::GetInt("gen"), 1);
        EXPECT_EQ(Prefs::GetString("name"), "first");
        const auto aside = FilesWith(dir, "unreadable");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), bad);
        EXPECT_EQ(LogsContaining("unreadable"), 1u);

        // Saving again never touches the bad file, and leaves a good main file.
        Prefs::SetInt("gen", 3);
        ASSERT_TRUE(Prefs::Save());
        Prefs::SetInt("gen", 4);
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(FilesWith(dir, "unreadable").size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), bad);
        Prefs::Close();
        Prefs::Open(dir);
        EXPECT_EQ(Prefs::GetInt("gen"), 4);
        EXPECT_EQ(Prefs::GetString("name"), "first");
    }
}

TEST_F(PrefsTest, BadFileAndBadBackupBothKeptAside) {
    fs::create_directories(dir);
    WriteFile(dir / "prefs.json", "{broken");
    WriteFile(dir / "prefs.json.bak", "{also broken");
    Prefs::Open(dir);
    EXPECT_FALSE(Prefs::HasKey("gen"));
    EXPECT_EQ(FilesWith(dir, "unreadable").size(), 2u);
    Prefs::SetInt("gen", 9);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("gen"), 9);
    EXPECT_EQ(FilesWith(dir, "unreadable").size(), 2u);

    // A missing main file with a good backup: the backup's values, and the main file is
    // written again on the next flush.
    Prefs::Close();
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteFile(dir / "prefs.json.bak", R"({"gen": 5})");
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("gen"), 5);
    Prefs::FlushIfDirty();
    EXPECT_TRUE(fs::exists(dir / "prefs.json"));
    EXPECT_TRUE(FilesWith(dir, "unreadable").empty());
}

TEST_F(PrefsTest, AFailingSaveLogsOnceAndKeepsTheValues) {
    fs::create_directories(dir);
    Prefs::Open(dir / "file-in-the-way");
    WriteFile(dir / "file-in-the-way", "not a folder");
    Prefs::SetInt("kept", 1);
    for (int frame = 0; frame < 60; ++frame) Prefs::FlushIfDirty();
    EXPECT_TRUE(Prefs::Dirty());
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
    EXPECT_EQ(LogsContaining("Preferences not saved"), 1u);
    // Once the folder can be written again, the next flush succeeds and logs say so.
    fs::remove(dir / "file-in-the-way");
    Prefs::FlushIfDirty();
    EXPECT_FALSE(Prefs::Dirty());
    Prefs::Close();
    Prefs::Open(dir / "file-in-the-way");
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
}

TEST_F(PrefsTest, ADocumentNestedTooDeepIsKeptAsideLikeACorruptOne) {
    // Parsing would succeed, and every save would then overflow the stack writing it.
    const int depth = 100000;
    const std::string deep =
        R"({"gen": 2, "deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    fs::create_directories(dir);
    WriteFile(dir / "prefs.json", deep);
    WriteFile(dir / "prefs.json.bak", R"({"gen": 1, "shallow": [[1, {"a": [2]}]]})");
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("gen"), 1);
    ASSERT_EQ(FilesWith(dir, "unreadable").size(), 1u);
    EXPECT_EQ(ReadFile(FilesWith(dir, "unreadable")[0]), deep);
    Prefs::SetInt("gen", 3);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("gen"), 3);
    EXPECT_TRUE(Prefs::HasKey("shallow"));
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    struct Case {
        const char* name;
        const char* file;  // the one that cannot be read
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"no read permission", "prefs.json", [](const fs::path& f) { fs::permissions(f, fs::perms::none); }},
        {"a folder in its place", "prefs.json",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directories(f / "inside");
         }},
        {"an unreadable backup and no main file", "prefs.json.bak",
         [](const fs::path& f) {
             fs::remove(f.parent_path() / "prefs.json");
             fs::permissions(f, fs::perms::none);
         }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        const bool needsPermissions = std::string(tc.name).find("folder") == std::string::npos;
        if (needsPermissions && ::geteuid() == 0) continue;  // root reads whatever the mode says
        Prefs::Close();
        fs::remove_all(dir);
        Prefs::Open(dir);
        Prefs::SetInt("gen", 1);
        ASSERT_TRUE(Prefs::Save());
        Prefs::SetInt("gen", 2);
        ASSERT_TRUE(Prefs::Save());
        Prefs::Close();
        tc.spoil(dir / tc.file);

        logs.clear();
        Prefs::Open(dir);
        EXPECT_FALSE(Prefs::HasKey("gen"));
        EXPECT_EQ(LogsContaining("cannot be read"), 1u) << (logs.empty() ? "" : logs.front());
        Prefs::SetInt("gen", 3);  // the game plays on in memory
        EXPECT_EQ(Prefs::GetInt("gen"), 3);
        EXPECT_FALSE(Prefs::Save());
        Prefs::FlushIfDirty();
        Prefs::Close();
        EXPECT_EQ(logs.size(), 1u) << "said once, then quiet";
        EXPECT_TRUE(FilesWith(dir, "unreadable").empty()) << "nothing moved aside";

        // Once it can be read again, the progress is all there.
        if (fs::is_directory(dir / tc.file)) continue;
        fs::permissions(dir / tc.file, fs::perms::owner_read | fs::perms::owner_write);
        Prefs::Open(dir);
        EXPECT_EQ(Prefs::GetInt("gen"), std::string(tc.file) == "prefs.json" ? 2 : 1);
    }
}

TEST_F(PrefsTest, ALinkPlantedInTheFolderIsNeverFollowed) {
    const fs::path victim = dir.string() + "-victim";
    fs::create_directories(dir);
    WriteFile(victim, "precious");
    // The names a save has used for its temporary file.
    fs::create_symlink(victim, dir / "prefs.json.tmp");
    fs::create_symlink(victim, dir / "prefs.json.bak.tmp");
    Prefs::Open(dir);
    for (int i = 0; i < 3; ++i) {
        Prefs::SetInt("gen", i);
        ASSERT_TRUE(Prefs::Save());
    }
    EXPECT_EQ(ReadFile(victim), "precious");
    fs::remove(victim);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("gen"), 2);
    // Only the store's own files are left, the new one private to the player.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_TRUE(e.path().filename() == "prefs.json" || e.path().filename() == "prefs.json.bak")
            << e.path();
    EXPECT_EQ(fs::status(dir / "prefs.json").permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

TEST_F(PrefsTest, AFolderOthersCanWriteOrOwnIsRefused) {
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> spoil;  // false: cannot be set up here
    };
    const std::vector<Case> cases = {
        {"writable by others",
         [](const fs::path& d) {
             fs::permissions(d, fs::perms::all);
             return true;
         }},
        {"owned by another user",
         [](const fs::path& d) { return ::geteuid() == 0 && ::chown(d.c_str(), 65534, 65534) == 0; }},
        {"a link to such a folder",
         [](const fs::path& d) {
             const fs::path real = d.string() + "-real";
             fs::create_directories(real);
             fs::permissions(real, fs::perms::all);
             fs::remove_all(d);
             fs::create_symlink(real, d);
             return true;
         }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Prefs::Close();
        fs::remove_all(dir);
        fs::remove_all(dir.string() + "-real");
        fs::create_directories(dir);
        if (!tc.spoil(dir)) continue;
        WriteFile(dir / "prefs.json", R"({"planted": 1})");
        logs.clear();
        Prefs::Open(dir);
        EXPECT_FALSE(Prefs::HasKey("planted")) << "nothing is read from it";
        EXPECT_EQ(LogsContaining("will not be saved"), 1u);
        Prefs::SetInt("gen", 1);
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(ReadFile(dir / "prefs.json"), R"({"planted": 1})");
        EXPECT_EQ(logs.size(), 1u);
    }
    Prefs::Close();
    fs::remove_all(dir);
    fs::remove_all(dir.string() + "-real");

    // A folder the first save creates is checked too.
    logs.clear();
    Prefs::Open(dir / "new");
    Prefs::SetInt("gen", 1);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(logs.empty());
}

// The durability promise: a process killed at any moment of a save leaves a store in
// which every key holds the value of one single generation, old or new.
constexpr int kCrashKeys = 40;

// Built by appending: GCC 12 warns falsely on "literal" + std::to_string(...).
std::string KeyName(char kind, int k) {
    std::string s(1, kind);
    s += std::to_string(k);
    return s;
}
std::string GenerationText(int gen) {
    std::string s = "generation ";
    s += std::to_string(gen);
    return s;
}

// The child's whole life: it never returns into the test program.
// With `later`, each generation is handed to the saver thread, which writes the newest it
// has while the next ones are made.
[[noreturn]] void SaveForever(const fs::path& dir, bool later) {
    try {
        engine::Log::SetSink([](std::string_view) {});
        Prefs::Open(dir);
        int gen = Prefs::GetInt("k0") + 1;
        for (;;) {
            for (int k = 0; k < kCrashKeys; ++k) {
                Prefs::SetInt(KeyName('k', k), gen);
                Prefs::SetString(KeyName('s', k), GenerationText(gen));
            }
            later ? Prefs::FlushLater() : static_cast<void>(Prefs::Save());
            ++gen;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "saver child: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "saver child: unknown exception\n");
    }
    ::_exit(3);
}

// The crash test runs this program again as its saver, with the folder in this variable;
// the saver starts before main and never reaches the tests. A fresh process rather than
// a fork: a fork of a sanitized, multi-threaded test program is not a clean child.
constexpr const char* kSaverDirVariable = "BARS_PREFS_SAVER_DIR";
constexpr const char* kSaverLaterVariable = "BARS_PREFS_SAVER_LATER";
[[maybe_unused]] const bool g_isSaver = [] {
    if (const char* dir = std::getenv(kSaverDirVariable)) SaveForever(dir, std::getenv(kSaverLaterVariable));
    return false;
}();

pid_t StartSaver(const fs::path& dir, bool later) {
    std::string variable = kSaverDirVariable;
    variable += '=';
    variable += dir.string();
    std::string mode = kSaverLaterVariable;
    mode += "=1";
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(variable.data());
    if (later) env.push_back(mode.data());
    env.push_back(nullptr);
    char name[] = "prefs-saver";
    char* argv[] = {name, nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()) != 0) return -1;
    return pid;
}

class PrefsKillTest : public PrefsTest {
protected:
    void KillWhileSaving(bool later, int seconds);
};

TEST_F(PrefsKillTest, KilledWhileSavingLeavesOneWholeGeneration) {
    KillWhileSaving(false, 15);
}

// The same, the saves made by the saver thread while the main thread goes on changing.
TEST_F(PrefsKillTest, KilledWhileTheSaverThreadWritesLeavesOneWholeGeneration) {
    KillWhileSaving(true, 15);
}

void PrefsKillTest::KillWhileSaving(bool later, int seconds) {
    Prefs::Open(dir);
    for (int k = 0; k < kCrashKeys; ++k) {
        Prefs::SetInt(KeyName('k', k), 0);
        Prefs::SetString(KeyName('s', k), "generation 0");
    }
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();

    // Kill moments spread over a window that adapts to how fast this build starts and
    // saves, so that about half of the kills land after a save and the rest mid-way.
    std::mt19937 rng(20240611u);
    double windowUs = 30000;
    // A loaded machine gets up to three times as long to reach its hundred kills.
    const auto start = std::chrono::steady_clock::now();
    int kills = 0, lastGen = 0, changes = 0;
    const auto deadline = [&] { return start + std::chrono::seconds(kills < 100 ? 3 * seconds : seconds); };
    for (; kills < 250 && std::chrono::steady_clock::now() < deadline(); ++kills) {
        const pid_t pid = StartSaver(dir, later);
        ASSERT_GT(pid, 0);
        std::uniform_real_distribution<double> delayUs(0, windowUs);
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(delayUs(rng))));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself, status " << status;

        logs.clear();
        Prefs::Open(dir);
        const int gen = Prefs::GetInt("k0", -1);
        ASSERT_GE(gen, lastGen) << "went back to an older generation after kill " << kills;
        changes += gen != lastGen ? 1 : 0;
        windowUs = gen != lastGen ? std::max(windowUs * 0.9, 1000.0) : std::min(windowUs * 1.25, 2000000.0);
        lastGen = gen;
        for (int k = 0; k < kCrashKeys; ++k) {
            ASSERT_EQ(Prefs::GetInt(KeyName('k', k), -1), gen) << "key " << k << " after kill " << kills;
            ASSERT_EQ(Prefs::GetString(KeyName('s', k)), GenerationText(gen))
                << "key " << k << " after kill " << kills;
        }
        ASSERT_TRUE(logs.empty()) << logs.front();
        ASSERT_TRUE(FilesWith(dir, "unreadable").empty());
        Prefs::Close();
    }
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    EXPECT_GE(kills, 40);  // a sanitized program starts slowly
#else
    EXPECT_GE(kills, 100);
#endif
    EXPECT_GT(changes, kills / 5) << "the saver rarely got a save done; the kills proved little";
    RecordProperty("kills", kills);
    RecordProperty("generations", lastGen);
}

}  // namespace
