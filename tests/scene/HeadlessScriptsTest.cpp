// The committed scripts in tests/scene/scripts, run by the built program headless as a
// player's session: each run gets its own data folder, seeded for a quiet start (the
// consent given, the how-to-play card seen, the wheel spun just now), and the test reads
// what the run logged and stored.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "RunSupport.h"

namespace fs = std::filesystem;

namespace {

using runsupport::ReadFile;
using runsupport::UtcNow;

// Runs the built program as a separate process, once for each script, and judges it from outside
// by its exit status, its log and the preferences file it leaves. A test calls Seed to write the
// starting preferences, then RunScript, which builds the shell command, waits for it and gathers
// the outcome in a RunResult. The data folder lasts for the whole test, so two runs without a Seed
// between them act as a restart, while a new Seed starts over.
struct RunResult {
    int status = -1;
    std::string log;
    std::vector<std::string> links;  // "OpenURL: " lines, in order
    nlohmann::json prefs;
    std::string command;
};

class HeadlessScriptsTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("bars-scripts-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    void TearDown() override {
        // A failed test keeps its folder, so the log and the preferences can still be read.
        if (!HasFailure()) fs::remove_all(folder);
    }

    // A quiet start; `record` holds members of the saved record to set as well.
    void Seed(nlohmann::json extra = nlohmann::json::object(),
              nlohmann::json record = nlohmann::json::object()) {
        nlohmann::json prefs = {{"Language", "en"}, {"result_gdpr_sdk", 1}, {"HowToPlayShown", 1}};
        // Set after the caller's members, so the wheel counts as spun even if the record passed in
        // says otherwise.
        record["LastSpin"] = UtcNow();
        // The record is stored as a string of JSON inside the JSON file, which is why Record has
        // to parse a second time.
        prefs["GameSave"] = record.dump();
        // Applied last, so extra can override any default above, GameSave included; it can add or
        // replace keys but not remove one.
        prefs.update(extra);
        // The stream is a temporary: it truncates the old file and is closed at the end of the
        // statement, before the program reads it.
        std::ofstream(folder / "data" / "prefs.json") << prefs.dump();
    }

    RunResult RunScript(const std::string& script, const std::string& options = "") {
        const fs::path bars = fs::path(BARS_BINARY_DIR) / "src" / "bars";
        // The scripts are found from the test data folder: up one level, then down into
        // scene/scripts.
        const fs::path file = fs::path(BARS_TEST_DATA).parent_path() / "scene" / "scripts" / script;
        RunResult run;
        std::ostringstream command;
        // Streaming a path puts it in quotes, so folders with spaces survive the shell. The
        // options go in bare, so that "--ads none" splits into two arguments.
        command << bars << " --headless --max-seconds 120 " << options << " --data-dir " << folder / "data"
                << " --script " << file << " > " << folder / "run.log"
                << " 2>&1";
        run.command = command.str();
        run.status = std::system(run.command.c_str());
        run.log = ReadFile(folder / "run.log");
        std::istringstream lines(run.log);
        // Keeps the lines that begin with the marker and drops its 9 characters, leaving the bare
        // link.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("OpenURL: ", 0) == 0) run.links.push_back(line.substr(9));
        // The last argument turns exceptions off: text that is not JSON gives a discarded value,
        // which Record then rejects as no object.
        run.prefs = nlohmann::json::parse(ReadFile(folder / "data" / "prefs.json"), nullptr, false);
        return run;
    }

    static nlohmann::json Record(const RunResult& run) {
        // Without a saved record this returns null, and calling value() on null throws, so a test
        // that expects a record fails instead of passing on defaults.
        if (!run.prefs.is_object() || !run.prefs.contains("GameSave")) return {};
        return nlohmann::json::parse(run.prefs["GameSave"].get<std::string>(), nullptr, false);
    }

    fs::path folder;
};

// Despite its name this asserts: a failed run ends the test there, before its log and record are
// read. As a macro it reports the caller's line, with the command and the first 4000 characters of
// the log.
#define EXPECT_RAN(run) ASSERT_EQ((run).status, 0) << (run).command << "\n" << (run).log.substr(0, 4000)

TEST_F(HeadlessScriptsTest, SoundOffInSettingsIsSavedAndSurvivesARestart) {
    const fs::path bars = fs::path(BARS_BINARY_DIR) / "src" / "bars";
    ASSERT_TRUE(fs::exists(bars)) << "the program is not built: " << bars;
    Seed();
    const RunResult first = RunScript("settings-sound-off.txt");
    EXPECT_RAN(first);
    // Each fallback is the opposite of what is expected, so a missing member fails the check
    // instead of passing it.
    EXPECT_EQ(Record(first).value("IsSound", true), false) << first.prefs.dump();
    EXPECT_EQ(Record(first).value("IsMusic", false), true);
    // No Seed here: the second run has to start from the file the first one wrote.
    const RunResult second = RunScript("settings-sound-restart.txt");
    EXPECT_RAN(second);
}

TEST_F(HeadlessScriptsTest, TwoStarsMailSupportWithAnEscapedSubjectAndFiveOpenTheStore) {
    Seed();
    const RunResult run = RunScript("rate.txt");
    EXPECT_RAN(run);
    ASSERT_EQ(run.links.size(), 2u) << run.log;
    // "Brisvane: Bars [<version>] Support", and the body's start with ": ".
    EXPECT_TRUE(std::regex_match(
        run.links[0], std::regex(R"(mailto:bars@brisvane\.games\?subject=Brisvane%3a%20Bars%20%5b[0-9.]+%5d)"
                                 R"(%20Support&body=My%20suggestions%20for%20improving%20the%20game%3a%20)")))
        << run.links[0];
    EXPECT_EQ(run.links[1], "https://play.google.com/store/apps/details?id=com.brisvane.bars");
}

TEST_F(HeadlessScriptsTest, TheVideoHintsRewardTakesAMoveBackForFree) {
    Seed();
    const RunResult run = RunScript("video-hint.txt");
    EXPECT_RAN(run);
    EXPECT_NE(run.log.find("NonSkippable Video finished"), std::string::npos);
    EXPECT_EQ(Record(run).value("Coin", -1), 50);
}

TEST_F(HeadlessScriptsTest, ClosingTheVideoEarlyUndoesNothing) {
    Seed();
    const RunResult run = RunScript("video-closed-early.txt");
    EXPECT_RAN(run);
    EXPECT_EQ(run.log.find("NonSkippable Video finished"), std::string::npos);
}

TEST_F(HeadlessScriptsTest, TheBackKeyStaysWithThePlayingVideo) {
    Seed();
    const RunResult run = RunScript("video-back.txt");
    EXPECT_RAN(run);
    EXPECT_NE(run.log.find("NonSkippable Video finished"), std::string::npos);
}

TEST_F(HeadlessScriptsTest, WithoutAVideoToShowTheHintComesAtOnce) {
    const struct {
        const char* options;
        const char* logged;  // a line the run must log, or none
    } cases[] = {
        {"--ads none", nullptr},
        {"--offline", nullptr},
        {"--ads fail", "NonSkippable Video failed to load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // Seeded again for each case, so no case starts from what the one before it stored.
        Seed();
        const RunResult run = RunScript("video-at-once.txt", c.options);
        EXPECT_RAN(run);
        EXPECT_EQ(run.log.find("NonSkippable Video opened"), std::string::npos);
        if (c.logged) {
            EXPECT_NE(run.log.find(c.logged), std::string::npos);
            EXPECT_NE(run.log.find("banner failed"), std::string::npos);
        }
    }
}

TEST_F(HeadlessScriptsTest, TheHomeIntroHoldsNewGameBackAndItsHiddenTapsWork) {
    Seed();
    const RunResult run = RunScript("home-intro.txt");
    EXPECT_RAN(run);
    // An empty log would pass these two checks as well, so they mean something only after the run
    // is known to have succeeded.
    EXPECT_EQ(run.log.find("has no receiver"), std::string::npos) << "every intro event reached its hook";
    EXPECT_EQ(run.log.find("did not end"), std::string::npos) << "no swap outlived its animation";
}

TEST_F(HeadlessScriptsTest, SkipTakesThePriceAndOpensTheNextLevelOnlyWithEnoughCoins) {
    Seed();
    const RunResult run = RunScript("skip.txt");
    EXPECT_RAN(run);
    EXPECT_EQ(Record(run).value("Coin", -1), 20);
    EXPECT_EQ(run.prefs.value("Completed_BEGINNER", -1), 1) << "level 2 is open";
    EXPECT_FALSE(run.prefs.contains("Beginnernum_star_level_1")) << "no stars for a skip";
    EXPECT_FALSE(run.prefs.contains("Beginnerbest_move_level_1"));

    // Writes a new file, so the level opened by the first run is gone and its absence below says
    // something about this run. With 29 coins the skip is refused and all 29 stay.
    Seed(nlohmann::json::object(), {{"Coin", 29}});
    const RunResult shortOfCoins = RunScript("skip-short.txt");
    EXPECT_RAN(shortOfCoins);
    EXPECT_EQ(Record(shortOfCoins).value("Coin", -1), 29);
    EXPECT_FALSE(shortOfCoins.prefs.contains("Completed_BEGINNER"));
}

TEST_F(HeadlessScriptsTest, TheConsentChoiceIsStoredAndCanBeChangedInSettings) {
    Seed();
    nlohmann::json prefs = nlohmann::json::parse(ReadFile(folder / "data" / "prefs.json"));
    // Seed can only add or replace keys, so the consent is erased from the written file and the
    // file saved again.
    prefs.erase("result_gdpr_sdk");  // a first run
    std::ofstream(folder / "data" / "prefs.json") << prefs.dump();
    const RunResult run = RunScript("consent.txt");
    EXPECT_RAN(run);
    EXPECT_NE(run.log.find("Consent: ads not personalised"), std::string::npos);
    EXPECT_EQ(run.prefs.value("result_gdpr_sdk", -1), 1) << "changed back in Settings";
    // Starts from the choice stored by the first run, with no new seed.
    const RunResult again = RunScript("consent-answered.txt");
    EXPECT_RAN(again);
}

}  // namespace
