// The game in a real window: the built `bars` on SDL's X11 driver under a virtual X
// server plays the first level by pointer drags, and what the window shows at settled
// moments is compared with what the headless program draws at the same moments.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scene/LevelSolution.h"
#include "shared/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Difference {
    double meanAbs = 0;   // per channel, 0..255
    double farShare = 0;  // pixels with a channel off by more than 32
    bool sameSize = false;
};

Difference Compare(const fs::path& a, const fs::path& b) {
    Difference d;
    SDL_Surface* sa = IMG_Load(a.string().c_str());
    SDL_Surface* sb = IMG_Load(b.string().c_str());
    SDL_Surface* ca = sa ? SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_Surface* cb = sb ? SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (ca && cb && ca->w == cb->w && ca->h == cb->h) {
        d.sameSize = true;
        long long sum = 0, far = 0;
        for (int y = 0; y < ca->h; ++y) {
            const auto* pa = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
            const auto* pb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
            for (int x = 0; x < ca->w; ++x) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    const int diff = std::abs(pa[x * 4 + c] - pb[x * 4 + c]);
                    sum += diff;
                    worst = std::max(worst, diff);
                }
                far += worst > 32 ? 1 : 0;
            }
        }
        const double pixels = static_cast<double>(ca->w) * ca->h;
        d.meanAbs = static_cast<double>(sum) / (pixels * 3);
        d.farShare = static_cast<double>(far) / pixels;
    }
    for (SDL_Surface* s : {sa, sb, ca, cb})
        if (s) SDL_FreeSurface(s);
    return d;
}

bool Found(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

class WindowPlayThroughTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("bars-window-" + std::to_string(getpid()));
        fs::remove_all(folder);
        for (const char* run : {"window", "headless"}) fs::create_directories(folder / run);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(WindowPlayThroughTest, AWindowPlaysLevelOneAndShowsWhatHeadlessDraws) {
    if (!Found("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh --test installs it)";
    const fs::path bars = fs::path(BARS_BINARY_DIR) / "src" / "bars";
    ASSERT_TRUE(fs::exists(bars)) << bars;
    const fs::path level = fs::path(BARS_RESOURCE_DIR) / "Levels" / "world1" / "level_1.json";
    std::string error;
    const std::vector<scenetest::Slide> solution = scenetest::Solve(level, error);
    ASSERT_GE(solution.size(), 2u) << error;

    // Shots only where nothing moves, so the two clocks (real time in the window, a fixed
    // step headless) meet the same picture.
    auto script = [&](const fs::path& out) {
        std::ostringstream s;
        s << "waitfor NewGameButton 20\ntap NewGameButton\nwaitfor state Packages\nwaitfor Package1\n"
             "tap Package1\nwaitfor state Levels\nwaitfor Level1\ntap Level1\nwaitfor state GamePlay\n"
             "waitfor PauseButton\nwait 0.5\n";
        s << "slide " << solution[0].key << " " << solution[0].dx << " " << solution[0].dy << "\n";
        s << "wait 1\nshot " << (out / "board.png").string() << "\n";
        for (std::size_t i = 1; i < solution.size(); ++i)
            s << "slide " << solution[i].key << " " << solution[i].dx << " " << solution[i].dy << "\n";
        s << "waitfor state LevelClear\nwaitfor NextButton\nwait 2.5\nshot " << (out / "clear.png").string()
          << "\nquit\n";
        std::ofstream(out / "play.txt") << s.str();
        std::ofstream(out / "prefs.json") << testsupport::QuietPrefs();
    };
    for (const char* run : {"window", "headless"}) script(folder / run);

    auto run = [&](const std::string& how, const fs::path& dir) {
        const std::string command =
            how + " " + bars.string() + " --size 720x1280 --max-seconds 120 --data-dir " + dir.string() +
            " --script " + (dir / "play.txt").string() + " > " + (dir / "run.log").string() + " 2>&1";
        return std::system(command.c_str());
    };
    // The X11 driver, not the dummy one; software drawing, as headless draws.
    ASSERT_EQ(run("SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 1280x1400x24'",
                  folder / "window"),
              0)
        << scenetest::ReadFile(folder / "window" / "run.log").substr(0, 4000);
    ASSERT_EQ(run("", folder / "headless"), 0) << scenetest::ReadFile(folder / "headless" / "run.log");

    for (const char* shot : {"board.png", "clear.png"}) {
        const Difference d = Compare(folder / "window" / shot, folder / "headless" / shot);
        ASSERT_TRUE(d.sameSize) << shot << ": missing or of another size";
        // The same renderer on the same screen: equal but for the edges of the round buttons
        // and a few glyphs, whose rasters depend on the sizes drawn before (measured: a
        // mean of 0.7 of 255 and 0.4 % of the pixels off by more than 32 on the board).
        EXPECT_LT(d.meanAbs, 1.5) << shot;
        EXPECT_LT(d.farShare, 0.01) << shot;
    }
}

}  // namespace
