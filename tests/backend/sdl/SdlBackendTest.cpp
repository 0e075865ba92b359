/*
 * Checks that SdlBackend stores its window's size and full-screen state in Prefs on closing and
 * uses them at the next start. Each test works on an empty Prefs folder and finds the backend's
 * window through SDL itself, to resize or measure it.
 */
#include "backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Backend.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// The window on SDL's dummy video driver: a real SDL window without a display server.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when its video part starts, so it has to be set before a backend
        // does so.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        folder = fs::path(::testing::TempDir()) / ("window-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Prefs::Open(folder);
    }
    void TearDown() override {
        Prefs::Close();
        fs::remove_all(folder);
    }
    // Tries window ids from 1 to 63, since a later window can have a higher id than the first.
    static SDL_Window* FirstWindow() {
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }

    fs::path folder;
    engine::Scene scene;
};

TEST_F(SdlBackendTest, TheWindowComesBackAsItWasLeft) {
    {
        backend::SdlBackend first;
        ASSERT_TRUE(first.Start({}, scene));
        SDL_Window* w = FirstWindow();
        ASSERT_NE(w, nullptr);
        SDL_SetWindowSize(w, 400, 700);
        // Lets the backend take in the resize before it closes.
        first.PumpEvents();
    }  // closing the window remembers it
    EXPECT_EQ(Prefs::GetInt("WindowWidth"), 400);
    EXPECT_EQ(Prefs::GetInt("WindowHeight"), 700);
    EXPECT_EQ(Prefs::GetInt("WindowFullScreen"), 0);

    Prefs::SetInt("WindowFullScreen", 1);
    backend::SdlBackend second;
    ASSERT_TRUE(second.Start({}, scene));
    SDL_Window* w = FirstWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
    // The record is written on closing, so the window is shut here, before the checks, and not at
    // the end of the test.
    second.Shutdown();
    // Full screen is remembered with the windowed size beneath it, not the screen's.
    EXPECT_EQ(Prefs::GetInt("WindowFullScreen"), 1);
    EXPECT_EQ(Prefs::GetInt("WindowWidth"), 400);
    EXPECT_EQ(Prefs::GetInt("WindowHeight"), 700);
}

TEST_F(SdlBackendTest, ASizeAskedForOrANonsenseRecordWins) {
    // An asked size of 0 means none was given; a wanted size of -1 stands for the default.
    const struct {
        int storedW, storedH, askW, askH, wantW, wantH;
    } cases[] = {
        {400, 700, 300, 600, 300, 600},  // --size beats the record
        {50, 50, 0, 0, -1, -1},          // too small: the default size
        {400, 99999, 0, 0, -1, -1},      // too large: the default size
    };
    // Closing the window at the end of a round writes the record again, so each round sets all
    // three values anew.
    for (const auto& c : cases) {
        Prefs::SetInt("WindowWidth", c.storedW);
        Prefs::SetInt("WindowHeight", c.storedH);
        Prefs::SetInt("WindowFullScreen", 0);
        engine::BackendOptions options;
        options.windowWidth = c.askW;
        options.windowHeight = c.askH;
        backend::SdlBackend b;
        ASSERT_TRUE(b.Start(options, scene));
        int w = 0, h = 0;
        SDL_GetWindowSize(FirstWindow(), &w, &h);
        if (c.wantW > 0) {
            EXPECT_EQ(w, c.wantW);
            EXPECT_EQ(h, c.wantH);
        } else {
            // The default size is not spelled out: it must differ from the stored one and be at
            // least 180 wide.
            EXPECT_NE(w, c.storedW);
            EXPECT_NE(h, c.storedH);
            EXPECT_GE(w, 180);
        }
    }
}

}  // namespace
