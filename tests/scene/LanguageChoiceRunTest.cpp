// The language screen as a player uses it, in the built program: Settings, the language
// list, a language, back on Settings in that language; and the choice still there after
// a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "shared/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Drives the built program as a separate process: a test writes a command script, runs it against
// a private data folder, then checks the exit status and the prefs file left behind. That data
// folder is all that links one run to the next, so a second run stands for a restart. The folder
// is deleted after a pass and kept after a failure, with the scripts and logs in it.
class LanguageChoiceRunTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        // An id can come round again, so leftovers are cleared before the folder is made.
        folder = fs::temp_directory_path() / ("bars-language-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        std::ofstream(folder / "data" / "prefs.json") << testsupport::QuietPrefs();
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder);
    }
    // Runs the script; the exit status, with the program's output on failure.
    int Run(const std::string& name, const std::string& script) {
        std::ofstream(folder / (name + ".txt")) << script;
        std::ostringstream command;
        // Streaming an fs::path writes it in quotes, so a folder name with spaces reaches the
        // shell as one argument.
        command << fs::path(BARS_BINARY_DIR) / "src" / "bars"
                << " --headless --max-seconds 60 --data-dir " << folder / "data"
                << " --script " << folder / (name + ".txt") << " > " << folder / (name + ".log") << " 2>&1";
        const int status = std::system(command.str().c_str());
        // std::system gives a wait status, not an exit code, so the code has to be taken out of
        // it. The -1 for an abnormal end can't match the 0 that the test asks for.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string StoredLanguage() const {
        std::ifstream in(folder / "data" / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, a missing or broken file parses to a discarded value, which
        // is not an object and so ends as "(unreadable)".
        const nlohmann::json prefs = nlohmann::json::parse(text.str(), nullptr, false);
        return prefs.is_object() ? prefs.value("Language", "(none)") : "(unreadable)";
    }
    fs::path folder;
};

TEST_F(LanguageChoiceRunTest, ChosenLanguageShowsAtOnceAndSurvivesARestart) {
    struct Case {
        const char* code;
        const char* name;      // on Settings
        const char* settings;  // the Settings title
        const char* back;      // the language card's back button
    };
    const Case cases[] = {{"de", "Deutsch", "Einstellungen", "Zurück"}, {"ja", "日本語", "設定", "戻る"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string onSettings = std::string("expect text Canvas/Settings/Content/LanguageButton ") +
                                       c.name + "\nexpect text Canvas/Settings/Title " + c.settings + "\n";
        // The new language is checked on Settings first, then in the reopened list by the caption
        // of its back button.
        const std::string choose =
            "waitfor SettingsButton 20\ntap SettingsButton\nwaitfor LanguageButton\ntap LanguageButton\n"
            "waitfor Language_" +
            std::string(c.code) + "\ntap Language_" + c.code +
            "\nwaitfor state Settings\nwait 0.6\nwaitfor LanguageButton\n" + onSettings +
            "tap LanguageButton\nwaitfor Language_en\nexpect text "
            "Canvas/Languages/Content/BackButton/Caption " +
            c.back + "\nquit\n";
        ASSERT_EQ(Run("choose", choose), 0) << "see " << folder / "choose.log";
        EXPECT_EQ(StoredLanguage(), c.code);

        const std::string restart =
            "waitfor SettingsButton 20\ntap SettingsButton\nwaitfor LanguageButton\n" + onSettings;
        ASSERT_EQ(Run("restart", restart), 0) << "see " << folder / "restart.log";
        // Without this the second language would start from the prefs that the first one left,
        // with "de" already chosen.
        std::ofstream(folder / "data" / "prefs.json") << testsupport::QuietPrefs();
    }
}

}  // namespace
