// The real program killed (SIGKILL) at random moments while it plays and saves: each
// kill must leave a store that opens without moving anything aside, a saved record that
// reads, no key lost, and progress that never goes back. BARS_SOAK_KILLS sets the number
// of kills (the figures of a run of 1,000 are in the notes of the tests).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Prefs.h"
#include "progress/Scores.h"
#include "shared/TestSupport.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

// Two rounds of the sound switch (the record is saved as Settings closes), a win of
// level 1 (its progress keys), then the switch again and again.
constexpr const char* SETTINGS_ROUND = R"(tap SettingsButton
waitfor SoundToggle
tap SoundToggle
tap Canvas/Settings/BackButton
waitfor state Home
waitfor SettingsButton
)";
constexpr const char* LEVEL_ONE = R"(tap NewGameButton
waitfor Package1
tap Package1
waitfor Level1
tap Level1
waitfor state GamePlay
waitfor Bar_0
slide A 0 -2
slide B 0 -2
slide 0 4 0
waitfor state LevelClear
waitfor NextButton
key escape
waitfor PauseButton
key escape
waitfor HomeButton
tap HomeButton
waitfor SettingsButton
)";

int KillsWanted() {
    if (const char* n = std::getenv("BARS_SOAK_KILLS")) return std::max(1, std::atoi(n));
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return 30;  // a sanitized program starts several times slower
#else
    return 200;
#endif
}

pid_t StartGame(const fs::path& data, const fs::path& script) {
    const std::string bars = std::string(BARS_BINARY_DIR) + "/src/bars";
    std::vector<std::string> args = {bars,       "--headless",    "--data-dir",    data.string(),
                                     "--script", script.string(), "--max-seconds", "100000"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, bars.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return nlohmann::json::object();  // not written yet
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(CrashSoak, EveryKillLeavesAStoreWithOldOrNewValues) {
    testsupport::ResetGame();
    const fs::path dir = testsupport::ScratchFolder("bars-soak");
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << testsupport::QuietPrefs();
    std::string script = "waitfor NewGameButton 20\n";
    for (int i = 0; i < 500; ++i) script += i == 2 ? LEVEL_ONE : SETTINGS_ROUND;
    std::ofstream(dir / "play.txt") << script;

    // Kill moments spread over a window that adapts to how fast this build starts and
    // saves, so that most kills land after the game began to save.
    std::mt19937 rng(77u);
    double windowMs = 2000;
    const int wanted = KillsWanted();
    nlohmann::json before = ReadJson(dir / "data" / "prefs.json");
    int kills = 0, changes = 0;
    for (; kills < wanted; ++kills) {
        const pid_t pid = StartGame(dir / "data", dir / "play.txt");
        ASSERT_GT(pid, 0);
        std::uniform_real_distribution<double> delayMs(windowMs / 20, windowMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(delayMs(rng))));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself, status " << status;

        // What the next launch sees: the file as it is, and the store opening it.
        const nlohmann::json after = ReadJson(dir / "data" / "prefs.json");
        ASSERT_TRUE(after.is_object()) << "prefs.json does not parse after kill " << kills;
        {
            testsupport::LogCapture log;
            engine::Prefs::Open(dir / "data");
            EXPECT_TRUE(log.lines.empty()) << log.lines.front() << " after kill " << kills;
            if (engine::Prefs::HasKey(UITemplate::Scores::SAVE_KEY)) {
                EXPECT_TRUE(
                    UITemplate::Scores::StringToData(engine::Prefs::GetString(UITemplate::Scores::SAVE_KEY)))
                    << "after kill " << kills;
            }
            engine::Prefs::Close();
        }
        for (const auto& e : fs::directory_iterator(dir / "data"))
            ASSERT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
        for (const auto& [key, value] : before.items()) {
            ASSERT_TRUE(after.contains(key)) << key << " lost at kill " << kills;
            // Progress only ever improves: completion and stars up, best moves down.
            if (key.rfind("Completed_", 0) == 0 || key.find("num_star_level_") != std::string::npos) {
                ASSERT_GE(after[key].get<int>(), value.get<int>()) << key << " went back at kill " << kills;
            }
            if (key.find("best_move_level_") != std::string::npos) {
                ASSERT_LE(after[key].get<int>(), value.get<int>()) << key << " went back at kill " << kills;
            }
        }
        changes += after != before ? 1 : 0;
        windowMs = after != before ? std::max(windowMs * 0.9, 500.0) : std::min(windowMs * 1.3, 15000.0);
        before = after;
    }
    EXPECT_GT(changes, kills / 4) << "the game rarely saved before it was killed; the kills proved little";
    RecordProperty("kills", kills);
    RecordProperty("changes", changes);
    fs::remove_all(dir);
    testsupport::ResetGame();
}

}  // namespace
