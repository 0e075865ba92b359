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

#include "backend/sdl/SdlImageLoader.h"
#include "localisation/ColorsPreset.h"
#include "progress/screens/WheelManager.h"
#include "shared/DateTime.h"
#include "shared/TestSupport.h"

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
        folder = fs::temp_directory_path() / ("bars-screens-" + std::to_string(getpid()) + "-" +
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
                << folder / "data"
                << " --script " << file << " > " << folder / "run.log"
                << " 2>&1";
        return std::system(command.str().c_str());
    }
    nlohmann::json Prefs() const {
        return nlohmann::json::parse(ReadFile(folder / "data" / "prefs.json"), nullptr, false);
    }
    std::string Log() const { return ReadFile(folder / "run.log").substr(0, 4000); }

    fs::path folder;
};

TEST_F(ScreenScriptsTest, StatisticsAndRankAfterTwoBeginnerLevels) {
    std::ofstream(folder / "data" / "prefs.json") << testsupport::QuietPrefs();
    ASSERT_EQ(Run("standing.txt"), 0) << Log();
    const nlohmann::json prefs = Prefs();
    EXPECT_EQ(prefs.value("Completed_BEGINNER", -1), 2);
    EXPECT_GT(prefs.value("AverageTime_BEGINNER", -1.0), 1.0);
    EXPECT_TRUE(fs::exists(folder / "docs" / "screens" / "statistics.png"));
    EXPECT_TRUE(fs::exists(folder / "docs" / "screens" / "rank.png"));
}

// The sector whose colour is under the pointer in a picture of the settled wheel: the
// nearest of the sectors' palette colours, just inside the rim below the pointer's tip.
int SectorUnderPointer(const fs::path& png) {
    static const MultiLanguage::ColorName colours[] = {
        MultiLanguage::ColorName::Blue,       MultiLanguage::ColorName::Green,
        MultiLanguage::ColorName::Purple,     MultiLanguage::ColorName::Orange,
        MultiLanguage::ColorName::Aquamarine, MultiLanguage::ColorName::Pink,
        MultiLanguage::ColorName::Violet,     MultiLanguage::ColorName::Yellow};
    backend::SdlImageLoader loader;
    const auto picture = loader.Load(png);
    if (!picture || picture->width != 720) return -1;
    float r = 0, g = 0, b = 0;
    for (int y = 372; y < 386; ++y) {
        const std::uint8_t* p = picture->Pixel(360, y);
        r += p[0] / 255.0f / 14, g += p[1] / 255.0f / 14, b += p[2] / 255.0f / 14;
    }
    int best = -1;
    float nearest = 1e9f;
    for (int k = 0; k < 8; ++k) {
        const engine::Color c =
            MultiLanguage::ColorsPreset::GetColorByNameShade(colours[k], MultiLanguage::ColorShade::Normal);
        const float d = (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
        if (d < nearest) nearest = d, best = k;
    }
    return best;
}

// A first run opens the wheel by itself and pays out the sector under the pointer; a
// second run the same day neither opens it nor offers a spin.
TEST_F(ScreenScriptsTest, TheWheelOnceADay) {
    testsupport::ResetGame();  // the palette from the shipped resources
    std::ofstream(folder / "data" / "prefs.json") << R"({"Language": "en", "result_gdpr_sdk": 1})";
    ASSERT_EQ(Run("wheel.txt"), 0) << Log();
    const std::string log = ReadFile(folder / "run.log");
    const auto at = log.find("Daily wheel: sector ");
    ASSERT_NE(at, std::string::npos) << Log();
    const int sector = std::stoi(log.substr(at + 20));
    ASSERT_GE(sector, 0);
    ASSERT_LT(sector, 8);
    const int amount = UITemplate::WheelManager::_sectors[static_cast<std::size_t>(sector)];
    EXPECT_NE(log.find(", " + std::to_string(amount) + " coins", at), std::string::npos);

    const nlohmann::json record = nlohmann::json::parse(Prefs().value("GameSave", ""), nullptr, false);
    ASSERT_TRUE(record.is_object()) << Prefs().dump();
    EXPECT_EQ(record.value("Coin", -1), 50 + amount);
    const std::string today = DateTime::Now().ToIso8601().substr(0, 10);
    EXPECT_EQ(record.value("LastSpin", "").substr(0, 10), today);
    EXPECT_EQ(SectorUnderPointer(folder / "wheel-settled.png"), sector) << "the picture shows another sector";
    for (const char* shot : {"wheel.png", "wheel-spin.png", "wheel-reward.png"})
        EXPECT_TRUE(fs::exists(folder / "docs" / "screens" / shot)) << shot;

    ASSERT_EQ(Run("wheel-again.txt"), 0) << Log();
    const nlohmann::json again = nlohmann::json::parse(Prefs().value("GameSave", ""), nullptr, false);
    EXPECT_EQ(again.value("Coin", -1), 50 + amount) << "the coins are kept";
}

TEST_F(ScreenScriptsTest, TheHomeIntroStripTheReplayAndTheStar) {
    // A quiet start: the consent given, the how-to-play card seen, the wheel spun just now.
    const nlohmann::json record = {{"LastSpin", DateTime::Now().ToIso8601()}};
    const nlohmann::json prefs = {
        {"Language", "en"}, {"result_gdpr_sdk", 1}, {"HowToPlayShown", 1}, {"GameSave", record.dump()}};
    std::ofstream(folder / "data" / "prefs.json") << prefs.dump();
    ASSERT_EQ(Run("home-intro.txt"), 0) << Log();
    for (const char* shot : {"home-intro/f00.png", "home-intro/f10.png", "home-replay.png", "home-star.png"})
        EXPECT_TRUE(fs::exists(folder / "docs" / "screens" / shot)) << shot;
}

}  // namespace
