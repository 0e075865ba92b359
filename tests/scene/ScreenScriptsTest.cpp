// The scripts in docs/screens that make the pictures of the standing screens and the
// wheel, run as a player's session would be: the built program, headless, seeded, each
// run in a folder of its own (the pictures land there, not in the source tree).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScreenScriptsTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("bars-screens-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder);
    }

    // Runs docs/screens/<script> with --seed 7 over the data folder; the exit status.
    int Run(const std::string& script) {
        const fs::path bars = fs::path(BARS_BINARY_DIR) / "src" / "bars";
        const fs::path file = fs::path(BARS_RESOURCE_DIR).parent_path() / "docs" / "screens" / script;
        if (!fs::exists(bars) || !fs::exists(file)) {
            ADD_FAILURE() << "missing " << bars << " or " << file;
            return -1;
        }
        std::ostringstream command;
        command << "cd " << folder << " && " << bars << " --headless --seed 7 --max-seconds 120 --data-dir "
                << folder / "data" << " --script " << file << " > " << folder / "run.log" << " 2>&1";
        return std::system(command.str().c_str());
    }
    nlohmann::json Prefs() const {
        return nlohmann::json::parse(ReadFile(folder / "data" / "prefs.json"), nullptr, false);
    }
    std::string Log() const { return ReadFile(folder / "run.log").substr(0, 4000); }

    fs::path folder;
};

TEST_F(ScreenScriptsTest, StatisticsAndRankAfterTwoBeginnerLevels) {
    std::ofstream(folder / "data" / "prefs.json") << R"({"Language": "en"})";
    ASSERT_EQ(Run("standing.txt"), 0) << Log();
    const nlohmann::json prefs = Prefs();
    EXPECT_EQ(prefs.value("Completed_BEGINNER", -1), 2);
    EXPECT_GT(prefs.value("AverageTime_BEGINNER", -1.0), 1.0);
    EXPECT_TRUE(fs::exists(folder / "docs" / "screens" / "statistics.png"));
    EXPECT_TRUE(fs::exists(folder / "docs" / "screens" / "rank.png"));
}

}  // namespace
