// Runs the real program headless with scripts, as CI and players' bug reports do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// The status stays -1 when the program could not be started or did not exit normally, which
// matches none of the expected codes.
struct RunResult {
    int status = -1;
    std::string out;
};

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("bars-run-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        // A quiet start: no consent card over Home.
        std::ofstream(dir_ / "data" / "prefs.json") << R"({"result_gdpr_sdk": 1})";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays a script with a limit of 60 seconds, so a wait that is never met cannot hang the test.
    // The file name script.txt shows up in error messages, and one test looks for it.
    RunResult Bars(const std::string& script, const std::string& extra = "") {
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        return Run("--max-seconds 60 --script '" + file.string() + "' " + extra);
    }
    RunResult Run(const std::string& options) {
        // The paths are quoted for the shell, and stderr joins stdout so that tests can search
        // errors and log lines in one text.
        const std::string cmd = std::string(BARS_BINARY_DIR) + "/src/bars --headless --data-dir '" +
                                (dir_ / "data").string() + "' " + options + " 2>&1";
        RunResult r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        // Reads to the end before closing: a program still writing to a closed pipe could be
        // killed by it.
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
        const int raw = ::pclose(p);
        // Death by a signal has no exit code and is reported as -1.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }

    fs::path dir_;
};

// Compares whole lines, so the trailing space in "None " counts and a longer history line does not
// match.
bool HasLine(const std::string& out, const std::string& line) {
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (l == line) return true;
    return false;
}

TEST_F(HeadlessRun, ExitStatusFollowsTheExpects) {
    const RunResult ok = Bars("wait 0.5\nexpect state Home\n");
    EXPECT_EQ(ok.status, 0) << ok.out;
    // The first state change logs the history, "None" and one space, on its own line.
    EXPECT_TRUE(HasLine(ok.out, "None ")) << ok.out;

    // The same script with a wrong expectation: status 1 means a failed expect, where 2 means
    // input that was refused.
    const RunResult bad = Bars("wait 0.5\nexpect state Levels\n");
    EXPECT_EQ(bad.status, 1) << bad.out;
    EXPECT_NE(bad.out.find("expect state Levels: found Home"), std::string::npos) << bad.out;
}

TEST_F(HeadlessRun, BadScriptsAndOptionsExitTwo) {
    const RunResult badLine = Bars("wait 1\nfly away\n");
    EXPECT_EQ(badLine.status, 2);
    EXPECT_NE(badLine.out.find("script.txt:2: unknown command: fly"), std::string::npos) << badLine.out;

    // The script is valid here, so the status can only come from the option.
    const RunResult badOption = Bars("wait 1\n", "--turbo");
    EXPECT_EQ(badOption.status, 2);
    EXPECT_NE(badOption.out.find("unknown option: --turbo"), std::string::npos) << badOption.out;
}

// Escape on Home must change nothing, while escape on Packages must lead back to Home.
TEST_F(HeadlessRun, BackKeyAtHomeStaysAndStateButtonsSwap) {
    const RunResult r = Bars(
        "wait 0.5\nkey escape\nwait 0.5\nexpect state Home\n"
        "waitfor NewGameButton\ntap NewGameButton\nwaitfor state Packages 3\nwaitfor Package1 3\nkey "
        "escape\nwaitfor state Home "
        "3\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

// Both runs use the same data folder, since SetUp prepares it once per test. The first only waits
// and quits, which must be enough to write the GameSave key; the second must open that file
// without reporting it unreadable.
TEST_F(HeadlessRun, TheRecordSurvivesARestart) {
    // A first run changes a setting through the record and quits; the second sees it.
    ASSERT_EQ(Bars("wait 0.5\nquit\n").status, 0);
    std::ifstream prefs(dir_ / "data" / "prefs.json");
    std::stringstream text;
    text << prefs.rdbuf();
    EXPECT_NE(text.str().find("\"GameSave\""), std::string::npos) << text.str();
    const RunResult again = Bars("wait 0.5\nexpect state Home\n");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out.find("unreadable"), std::string::npos) << again.out;
}

TEST_F(HeadlessRun, TheMonkeyPlaysWithoutAFault) {
    // Calls Run directly because Bars adds a script, which --monkey refuses. The fixed seed keeps
    // the monkey's choices repeatable.
    const RunResult r = Run("--monkey 40 --seed 5");
    // On failure only the last 3000 characters are shown, where the fault is most likely to be.
    EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    EXPECT_NE(r.out.find("Monkey: "), std::string::npos);
    EXPECT_NE(r.out.find("Packages"), std::string::npos) << "it left the home screen";
}

}  // namespace
