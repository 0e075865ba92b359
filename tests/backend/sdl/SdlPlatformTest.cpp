/*
 * Checks what attaching the SDL platform sets up: the preferred locale taken from the environment,
 * and a log that prints to standard output. The sink, the locales and the variables are
 * process-wide, so the fixture clears them after each test.
 */
#include "backend/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"

namespace {

using engine::Application;

class SdlPlatformTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Log::SetSink({});
        Application::SetPreferredLocales({});
        unsetenv("LANGUAGE");
        unsetenv("LANG");
    }
};

// SDL lists LANG first and LANGUAGE after it; "C" means no choice, so LANGUAGE then counts.
TEST_F(SdlPlatformTest, PreferredLocalesComeFromLangAndLanguage) {
    const struct {
        const char *lang, *language, *code, *region;
    } cases[] = {
        {"fr_FR.UTF-8", nullptr, "fr", "FR"},
        {"C", "de_AT:en", "de", "AT"},
        {nullptr, "ja", "ja", ""},
        {"pt_BR.UTF-8", "es", "pt", "BR"},
    };
    for (const auto& c : cases) {
        // Cleared so that locale settings of the machine running the tests cannot influence a row.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        c.language ? setenv("LANGUAGE", c.language, 1) : unsetenv("LANGUAGE");
        // Attached anew for each row, after that row's variables are in place.
        backend::SdlPlatform::Attach();
        EXPECT_EQ(Application::SystemLanguageCode(), c.code) << (c.lang ? c.lang : "-");
        EXPECT_EQ(Application::SystemRegionCode(), c.region) << (c.lang ? c.lang : "-");
    }
}

TEST_F(SdlPlatformTest, LogLinesStayWholeAndPlain) {
    backend::SdlPlatform::Attach();
    // Longer than SDL_MAX_LOG_MESSAGE, 4096 bytes, so a line cut or split at that size fails the
    // comparison below.
    const std::string longLine(6000, 'x');
    ::testing::internal::CaptureStdout();
    engine::Log::Info("Language not found");
    engine::Log::Info(longLine);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Language not found\n" + longLine + "\n");
}

}  // namespace
