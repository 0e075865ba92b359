// The leaderboards and the end game's share as a player meets them: the built program,
// headless, each run in a folder of its own, the leaderboards over a database filled with
// the built bars-social tool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "RunSupport.h"
#include "sdk/SqliteSocialService.h"

namespace fs = std::filesystem;

namespace {

using runsupport::ReadFile;

// Each test seeds prefs.json in a temporary folder, may import a board through bars-social, runs
// bars over the same folder with a script, and judges the exit status, the log and the files left
// behind. Seed and Fill have to come before Run, since the program reads what they wrote, and
// Record and Log read what the run left. Commands pass through the shell, so Quoted wraps each
// path in single quotes and turns an inner quote into '\'', as in 'it'\''s'.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class PlatformServicesRunTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running at once, and the test name separates the
        // tests within one.
        folder = fs::temp_directory_path() / ("bars-leaderboards-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    void TearDown() override {
        // A failed test keeps its folder, so its log, prefs and pictures can still be read.
        if (!HasFailure()) fs::remove_all(folder);
    }

    // A quiet start (consent for adverts, how-to-play seen, the wheel spun just now) and
    // the player's answer to the connect prompt.
    void Seed(bool allowed, int beginnerLevelsDone = 0) {
        // The record is stored as JSON text inside a string of the prefs, which is why it is
        // dumped on its own here and parsed a second time in Record.
        const nlohmann::json record = {{"LastSpin", runsupport::UtcNow()},
                                       {"GooglePlayMessageAllowed", allowed},
                                       {"GooglePlayMessageShowed", allowed}};
        const nlohmann::json prefs = {{"Language", "en"},
                                      {"result_gdpr_sdk", 1},
                                      {"HowToPlayShown", 1},
                                      {"Completed_BEGINNER", beginnerLevelsDone},
                                      {"GameSave", record.dump()}};
        // The temporary stream closes at the end of the statement, so the whole file is written
        // before the program starts.
        std::ofstream(folder / "data" / "prefs.json") << prefs.dump();
    }
    // `count` entries on "Top 10" through bars-social: user i scores 1000 - 10 i, and the
    // player (the system user) takes rank `playerRank`'s place.
    void Fill(int count, int playerRank) {
        std::ofstream csv(folder / "board.csv");
        csv << "board,name,score\n";
        const std::string player = sdk::SqliteSocialService::SystemUserName();
        // Scores fall by 10 a line, so line i is also rank i: the first has 990, the 25th 750 and
        // the 30th 700. No two entries tie.
        for (int i = 1; i <= count; ++i)
            csv << "Top 10," << (i == playerRank ? player : "player-" + std::to_string(i)) << ","
                << 1000 - 10 * i << "\n";
        // The tool reads this file from another process, so rows still in the stream's buffer
        // would be lost to it without the close.
        csv.close();
        const fs::path tool = fs::path(BARS_BINARY_DIR) / "tools" / "social" / "bars-social";
        const std::string command = Quoted(tool.string()) + " --data-dir " +
                                    Quoted((folder / "data").string()) + " import " +
                                    Quoted((folder / "board.csv").string()) + " > " +
                                    Quoted((folder / "tool.log").string()) + " 2>&1";
        // A failed assertion returns from Fill only; the test is marked failed but its body goes
        // on.
        ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << ReadFile(folder / "tool.log");
    }
    // Runs a script (a path from the repository's root) in the folder; the exit status.
    int Run(const std::string& script, const std::string& options = "") {
        const fs::path bars = fs::path(BARS_BINARY_DIR) / "src" / "bars";
        const fs::path file = fs::path(BARS_RESOURCE_DIR).parent_path() / script;
        // The cd makes run.log and the scripts' relative picture paths land in the test's folder.
        // The program, data and script paths therefore have to be absolute.
        const std::string command = "cd " + Quoted(folder.string()) + " && " + Quoted(bars.string()) +
                                    " --headless --max-seconds 120 " + options + " --data-dir " +
                                    Quoted((folder / "data").string()) + " --script " +
                                    Quoted(file.string()) + " > run.log 2>&1";
        // This is the raw status of std::system, where an exit code of 1 does not arrive as 1 on
        // POSIX, so compare it with zero only.
        return std::system(command.c_str());
    }
    std::string Log() const { return ReadFile(folder / "run.log").substr(0, 4000); }
    nlohmann::json Record() const {
        // With exceptions off, unreadable text gives a discarded value instead of a throw, and the
        // object check below turns it into a null record.
        const nlohmann::json prefs =
            nlohmann::json::parse(ReadFile(folder / "data" / "prefs.json"), nullptr, false);
        if (!prefs.is_object() || !prefs.contains("GameSave")) return {};
        return nlohmann::json::parse(prefs["GameSave"].get<std::string>(), nullptr, false);
    }

    fs::path folder;
};

TEST_F(PlatformServicesRunTest, RankTwentyFiveGetsTenPlainRowsAndItsOwnPlaceAfterConnecting) {
    Seed(false);
    Fill(30, 25);
    ASSERT_EQ(Run("docs/screens/leaderboards.txt"), 0) << Log();
    // The default is the opposite of the expected value, so a missing key fails the test too.
    EXPECT_EQ(Record().value("GooglePlayMessageAllowed", false), true);
    EXPECT_EQ(Record().value("GooglePlayMessageShowed", false), true);
    for (const char* shot : {"leaderboards.png", "connect-prompt.png", "leaderboard.png"})
        EXPECT_TRUE(fs::exists(folder / "docs" / "screens" / shot)) << shot;
}

TEST_F(PlatformServicesRunTest, RankOneIsTheFirstRowWithTheCupAndNoPlaceBlock) {
    Seed(true);
    Fill(30, 1);
    ASSERT_EQ(Run("tests/scene/scripts/leaderboard-first.txt"), 0) << Log();
}

TEST_F(PlatformServicesRunTest, DecliningThePromptLeavesTheBoardClosedAndStoresTheAnswer) {
    Seed(false);
    Fill(30, 25);
    ASSERT_EQ(Run("tests/scene/scripts/leaderboard-decline.txt"), 0) << Log();
    // Here the default is true for the same reason: only a stored false passes. Seed wrote both
    // flags as false, so the second flag turning true is what tells a refusal from no answer.
    EXPECT_EQ(Record().value("GooglePlayMessageAllowed", true), false);
    EXPECT_EQ(Record().value("GooglePlayMessageShowed", false), true);
}

TEST_F(PlatformServicesRunTest, OfflineTheButtonsDoNothing) {
    Seed(true);
    ASSERT_EQ(Run("tests/scene/scripts/leaderboard-offline.txt", "--offline"), 0) << Log();
}

TEST_F(PlatformServicesRunTest, TheEndGameShareWritesTheScreenshotAndLogsTheStoreLinks) {
    Seed(false, 49);
    ASSERT_EQ(Run("docs/screens/share.txt"), 0) << Log();
    const std::string png = ReadFile(folder / "data" / "screenshot.png");
    // The PNG signature, the first chunk's length and type, and the width and height take 24
    // bytes; be32 below reads up to index 23.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Plain char may be signed, and a byte such as D0 would then spread its sign over the higher
    // bytes. With the casts, 00 00 02 D0 gives 2 * 256 + 208 = 720.
    const auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 720u);
    EXPECT_EQ(be32(20), 1280u);
    // The share is logged as its file and then its text: two lines, one line feed between.
    const std::string log = ReadFile(folder / "run.log");
    const std::string head = "Share: " + (folder / "data" / "screenshot.png").string() + "\n";
    const std::size_t at = log.find(head);
    ASSERT_NE(at, std::string::npos) << Log();
    std::istringstream rest(log.substr(at + head.size()));
    std::string appStore, googlePlay;
    std::getline(rest, appStore);
    std::getline(rest, googlePlay);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(appStore.rfind("AppStore: https://", 0), 0u) << appStore;
    EXPECT_EQ(googlePlay.rfind("GooglePlay: https://", 0), 0u) << googlePlay;
    EXPECT_NE(log.find("Clipboard: " + appStore + "\n" + googlePlay + "\n"), std::string::npos);
    EXPECT_NE(log.find("OpenFolder: " + (folder / "data").string()), std::string::npos);
    for (const char* shot : {"endgame.png", "share-card.png"})
        EXPECT_TRUE(fs::exists(folder / "docs" / "screens" / shot)) << shot;
}

}  // namespace
