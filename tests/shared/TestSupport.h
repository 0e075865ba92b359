#pragma once
// Shared by the game-frame test programs: a log capture, an environment override, and a
// reset of every static the game frame keeps between tests.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/RunState.h"
#include "engine/Time.h"
#include "flow/GameManager.h"
#include "flow/UiManager.h"
#include "localisation/Languages.h"
#include "localisation/MultiLanguageManager.h"
#include "mascot/GhostAnimatorController.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/WheelController.h"
#include "services/AdManager.h"
#include "services/Utilities.h"
#include "shared/DateTime.h"

namespace testsupport {

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    std::size_t Count(std::string_view exact) const {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), std::string(exact)));
    }

    std::vector<std::string> lines;
};

// Sets (or unsets, with nullopt) an environment variable and restores it.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
        tzset();
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
        tzset();
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A locale for detection: the three variables the engine reads, with LC_ALL set.
struct LocaleOverride {
    explicit LocaleOverride(std::optional<std::string> lcAll)
        : all("LC_ALL", std::move(lcAll)),
          messages("LC_MESSAGES", std::nullopt),
          lang("LANG", std::nullopt) {}
    EnvOverride all, messages, lang;
};

// A scratch folder of this process (tests run as parallel processes).
inline std::filesystem::path ScratchFolder(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
}

// Everything static back to the start of a run, preferences empty and in memory.
inline void ResetGame(const std::string& resourceRoot = BARS_RESOURCE_DIR) {
    engine::Prefs::DeleteAll();
    engine::Resources::SetRoot(resourceRoot);
    engine::Application::ResetForTests();
    engine::Input::Reset();
    engine::Time::Reset();
    DateTime::SetClockForTests({});
    engine::RunState::Reset();
    UITemplate::UiManager::ResetForTests();
    engine::RunState::Reset();
    UITemplate::WheelController::ResetForTests();
    engine::RunState::Reset();
    MultiLanguage::MultiLanguageManager::ResetForTests();
    engine::RunState::Reset();
    UITemplate::AdManager::ResetForTests();
    UITemplate::Utilities::ResetForTests();
    UITemplate::GhostAnimatorController::ResetForTests();
    engine::Resources::ForgetTemplates();
}

// A saved record whose wheel was spun just now, for a quiet start: the wheel does not
// open by itself in a test that runs for more than ten seconds of game time.
inline std::string SpunNowRecord() {
    return "{\"LastSpin\":\"" + DateTime::Now().ToIso8601() + "\"}";
}
inline void SeedSpunNow() {
    engine::Prefs::SetString(UITemplate::Scores::SAVE_KEY, SpunNowRecord());
}
// The prefs.json text of a quiet start for a run of the program: the language, the
// advert consent and the how-to-play card answered, and that record.
inline std::string QuietPrefs(const std::string& language = "en") {
    return nlohmann::json{{"Language", language},
                          {"result_gdpr_sdk", 1},
                          {"HowToPlayShown", 1},
                          {UITemplate::Scores::SAVE_KEY, SpunNowRecord()}}
        .dump();
}

// UTC ticks of a civil time, for a test clock.
inline std::int64_t UtcTicks(int y, int mo, int d, int h, int mi, int s, std::int64_t fraction = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s, fraction, DateTime::Kind::Utc)->UtcTicks();
}

}  // namespace testsupport
