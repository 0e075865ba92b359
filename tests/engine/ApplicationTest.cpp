/*
 * Checks the engine's Application class from outside: locale lookup, pause and quit notices,
 * preference saves, link and folder opening, identity, data path and reachability. Application's
 * state is static, so a fixture resets it around each test and collects log lines for the
 * assertions. Tests that need other environment variables change them through a scoped helper,
 * which puts them back. The opening tests place a script first on PATH, let Application start it
 * in the background, then poll the file it writes to see which arguments arrived.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include "EngineFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {
namespace fs = std::filesystem;
using engine::Application;

// Sets or unsets environment variables for one scope.
class ScopedEnv {
public:
    // A null value unsets the variable, while "" sets it to empty; the locale cases need both. The
    // old value is copied into a string before the change, since the pointer from getenv need not
    // survive setenv.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Restores newest first, so a name set twice ends at its first value: with X=a, Set(X, b) and
    // Set(X, c) save a then b, and going backwards writes b, then a.
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    // Name and earlier value, in order of the Set calls; nullopt means the variable did not exist,
    // which differs from an empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        // The sink captures this, so TearDown has to replace it before the fixture is destroyed.
        // Each line is copied, because the string_view need not outlive the call.
        engine::Log::SetSink([this](std::string_view line) { logs.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink({});
        // Headless links are switched off here too, so a test that stops at a failed ASSERT does
        // not leave them on for the next one.
        Application::SetHeadlessLinks(false);
        Application::ResetForTests();
    }
    std::vector<std::string> logs;
};

TEST_F(ApplicationTest, SystemLocaleLanguageAndRegionFollowTheEnvironment) {
    struct Case {
        const char *all, *messages, *lang;
        const char *locale, *language, *region;
    };
    // Each row gives the three variables, then the expected locale, language and region. The first
    // non-empty variable in the order LC_ALL, LC_MESSAGES, LANG decides, even when it holds C or
    // POSIX. The locale keeps its spelling while the codes are normalised: "EN_us" stays as it is
    // but yields "en" and "US". A four-letter script is skipped, so "zh_Hant_TW" gives "TW" and
    // "zh_Hans" gives no region, while the three digits of "es_419" count as one.
    const std::vector<Case> cases = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8", "fr", "FR"},
        {"", "de_DE.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "de", "DE"},  // empty counts as unset
        {nullptr, nullptr, "pt_BR.UTF-8", "pt_BR.UTF-8", "pt", "BR"},
        {nullptr, "", "it_IT", "it_IT", "it", "IT"},
        {nullptr, nullptr, nullptr, "", "", ""},
        {"C", "de_DE.UTF-8", "es_ES", "", "", ""},  // LC_ALL=C wins, and C has no language
        {nullptr, "POSIX", "es_ES", "", "", ""},
        {nullptr, nullptr, "C.UTF-8", "", "", ""},
        {nullptr, nullptr, "zh_Hant_TW.UTF-8", "zh_Hant_TW.UTF-8", "zh", "TW"},
        {nullptr, nullptr, "zh_Hans", "zh_Hans", "zh", ""},
        {nullptr, nullptr, "es_419.UTF-8", "es_419.UTF-8", "es", "419"},
        {nullptr, nullptr, "sr_RS@latin", "sr_RS@latin", "sr", "RS"},
        {nullptr, nullptr, "de_DE@euro", "de_DE@euro", "de", "DE"},
        {nullptr, nullptr, "en", "en", "en", ""},
        {nullptr, nullptr, "EN_us", "EN_us", "en", "US"},
        {nullptr, nullptr, "en-GB", "en-GB", "en", "GB"},
        {nullptr, nullptr, "en-GB-oed", "en-GB-oed", "en", "GB"},  // a three-letter variant is no region
        {nullptr, nullptr, "ast_ES.UTF-8", "ast_ES.UTF-8", "ast", "ES"},
        {nullptr, nullptr, "ca_ES_VALENCIA", "ca_ES_VALENCIA", "ca", "ES"},
        {nullptr, nullptr, "uz_Cyrl_UZ", "uz_Cyrl_UZ", "uz", "UZ"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(::testing::Message() << "LC_ALL=" << (tc.all ? tc.all : "(unset)")
                                          << " LC_MESSAGES=" << (tc.messages ? tc.messages : "(unset)")
                                          << " LANG=" << (tc.lang ? tc.lang : "(unset)"));
        // Lives for one turn of the loop, so each row starts from the machine's own environment.
        // All three variables are set or unset, or a value from that environment could decide the
        // result.
        ScopedEnv env;
        env.Set("LC_ALL", tc.all);
        env.Set("LC_MESSAGES", tc.messages);
        env.Set("LANG", tc.lang);
        EXPECT_EQ(Application::SystemLocale(), tc.locale);
        EXPECT_EQ(Application::SystemLanguageCode(), tc.language);
        EXPECT_EQ(Application::SystemRegionCode(), tc.region);
    }
}

// Writes notices into a vector owned by the test, so that pause and quit share one sequence and
// their order can be compared.
struct PauseRecorder {
    std::vector<std::string>* out;
    void OnPause(bool paused) { out->push_back(paused ? "pause" : "resume"); }
    void OnQuit() { out->push_back("quit"); }
};

TEST_F(ApplicationTest, PauseNoticeOncePerChangeAndBeforeQuit) {
    std::vector<std::string> seen;
    PauseRecorder rec{&seen};
    Application::OnApplicationPause().Add<&PauseRecorder::OnPause>(&rec);
    Application::OnApplicationQuit().Add<&PauseRecorder::OnQuit>(&rec);

    Application::NotifyPause(false);  // not paused yet: no change
    Application::NotifyPause(true);
    Application::NotifyPause(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::NotifyPause(false);
    Application::NotifyPause(false);
    EXPECT_FALSE(Application::IsPaused());
    // The state is resumed at this point, so the sequence itself sends the second "pause" ahead of
    // "quit".
    Application::RunQuitSequence();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "pause", "quit"}));

    // Already paused when quitting: no second pause notice.
    seen.clear();
    // Clears the paused state but leaves the handlers registered: rec receives the next notices
    // without being added again.
    Application::ResetForTests();
    Application::NotifyPause(true);
    Application::RunQuitSequence();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "quit"}));

    // Running the quit sequence is not a request to quit; the flag turns true with Quit().
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());

    // rec is a local and the reset does not drop handlers, so they are removed by hand before it
    // goes out of scope.
    Application::OnApplicationPause().Remove<&PauseRecorder::OnPause>(&rec);
    Application::OnApplicationQuit().Remove<&PauseRecorder::OnQuit>(&rec);
    EXPECT_EQ(Application::OnApplicationPause().Count(), 0u);
}

// What a pause or quit handler saves reaches the disk before the notice returns.
struct SavesOnPause {
    void OnPause(bool paused) {
        if (paused) engine::Prefs::SetString("saved-on", "pause");
    }
    // Uses the same key as the pause save, so the file ends with "quit" only if the quit handler's
    // later save was written too.
    void OnQuit() { engine::Prefs::SetString("saved-on", "quit"); }
};

TEST_F(ApplicationTest, PauseAndQuitFlushChangedPreferences) {
    const fs::path dir = enginetest::ScratchFolder("bars-app-prefs");
    fs::remove_all(dir);
    engine::Prefs::Open(dir);
    SavesOnPause saver;
    Application::OnApplicationPause().Add<&SavesOnPause::OnPause>(&saver);
    Application::OnApplicationQuit().Add<&SavesOnPause::OnQuit>(&saver);
    // Reads the file afresh at each call; a missing file gives an empty string, which fails the
    // searches below.
    auto onDisk = [&] {
        std::ifstream in(dir / "prefs.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    Application::NotifyPause(true);
    EXPECT_FALSE(engine::Prefs::Dirty());
    EXPECT_NE(onDisk().find("pause"), std::string::npos) << onDisk();
    Application::NotifyPause(false);
    Application::RunQuitSequence();
    EXPECT_FALSE(engine::Prefs::Dirty());
    EXPECT_NE(onDisk().find("quit"), std::string::npos) << onDisk();

    // Begun without the wait, the pause and quit saves are on disk once the flush returns.
    engine::Prefs::SetString("saved-on", "nothing");
    // Puts a neutral value on disk first, so the "quit" left from the run above cannot satisfy the
    // last check.
    engine::Prefs::FlushIfDirty();
    // The quit sequence sent a pause without a resume; after the reset a pause notice is due
    // again. The saver is still registered and runs beside the recorder.
    Application::ResetForTests();
    std::vector<std::string> seen;
    PauseRecorder rec{&seen};
    Application::OnApplicationPause().Add<&PauseRecorder::OnPause>(&rec);
    Application::OnApplicationQuit().Add<&PauseRecorder::OnQuit>(&rec);
    Application::BeginQuitSequence();
    engine::Prefs::FlushIfDirty();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "quit"}));
    EXPECT_NE(onDisk().find("quit"), std::string::npos) << onDisk();
    Application::OnApplicationPause().Remove<&PauseRecorder::OnPause>(&rec);
    Application::OnApplicationQuit().Remove<&PauseRecorder::OnQuit>(&rec);
    Application::OnApplicationPause().Remove<&SavesOnPause::OnPause>(&saver);
    Application::OnApplicationQuit().Remove<&SavesOnPause::OnQuit>(&saver);
    engine::Prefs::Close();
    fs::remove_all(dir);
}

// Used by both link tests. The last two entries begin with https, so an accepted scheme is not
// enough: a line break or a space also refuses the link.
const std::vector<std::string> kRefusedUrls = {
    "file:///etc/passwd",
    "javascript:alert(1)",
    "--help",
    "-e http://example.com",
    "/usr/bin/xterm",
    "ftp://example.com/file",
    "",
    "https://example.com/\nsecond line",
    "https://example.com/ with a space",
};

TEST_F(ApplicationTest, HeadlessOpenURLOnlyLogsAndStillRefusesOtherSchemes) {
    Application::SetHeadlessLinks(true);
    // The braces hold plain C strings, so each turn builds its own std::string.
    for (const std::string url :
         {"https://example.com/page?x=1&y=2", "http://example.com", "mailto:help@example.com"}) {
        logs.clear();
        Application::OpenURL(url);
        // Comparing the whole vector also proves that nothing else was logged.
        EXPECT_EQ(logs, std::vector<std::string>{"OpenURL: " + url});
    }
    for (const std::string& url : kRefusedUrls) {
        SCOPED_TRACE(url);
        logs.clear();
        Application::OpenURL(url);
        ASSERT_EQ(logs.size(), 1u);
        // rfind with position 0 tests for a prefix.
        EXPECT_EQ(logs[0].rfind("OpenURL refused", 0), 0u) << logs[0];
    }
}

// A stand-in "xdg-open" first on PATH that writes its argument count and arguments, one
// a line, to <dir>/argv.txt; returns that file.
fs::path InstallFakeOpener(const fs::path& dir, ScopedEnv& env) {
    fs::create_directories(dir / "bin");
    const fs::path out = dir / "argv.txt";
    {
        std::ofstream script(dir / "bin/xdg-open");
        // Writes to a temporary name and then renames it, so the polling reader finds either no
        // file or the complete one.
        script << "#!/bin/sh\n"
                  "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > "
                  "\"$BARS_FAKE_OPEN_OUT.tmp\"\n"
                  "mv \"$BARS_FAKE_OPEN_OUT.tmp\" \"$BARS_FAKE_OPEN_OUT\"\n";
    }
    fs::permissions(dir / "bin/xdg-open", fs::perms::owner_all);
    // The old PATH stays behind the new folder because the script itself needs mv.
    env.Set("PATH",
            ((dir / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "")).c_str());
    env.Set("BARS_FAKE_OPEN_OUT", out.c_str());
    return out;
}

// What the stand-in opener was given, once it has run (the opener runs in the background).
std::string OpenerArguments(const fs::path& out) {
    // Waits up to 500 times 10 ms, about five seconds; after that the empty text makes the
    // caller's comparison fail.
    std::string text;
    for (int i = 0; i < 500 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    return text;
}

// With a stand-in "xdg-open" first on PATH, a link reaches it as exactly one argument:
// no shell ever sees it, so its quotes, ';' and '$(...)' stay inert text.
TEST_F(ApplicationTest, OpenURLHandsTheLinkOverAsOneArgumentWithoutAShell) {
    const fs::path dir = enginetest::ScratchFolder("bars-openurl");
    fs::remove_all(dir);
    ScopedEnv env;
    const fs::path out = InstallFakeOpener(dir, env);
    const fs::path cwd = fs::current_path();
    // The touch commands in the link use relative names, so if a shell ran them their files would
    // appear in this folder, where the checks below look.
    fs::current_path(dir);

    for (const std::string& url : kRefusedUrls) Application::OpenURL(url);
    // ${IFS} stands in for blanks, since a link with a real space would be refused. Each pwned
    // name sits behind different shell syntax: a substitution, a closed double quote, backticks
    // and a pipe.
    const std::string url =
        "https://example.com/"
        "a?b=1&c=$(touch${IFS}pwned)\";touch${IFS}pwned2;'`touch${IFS}pwned3`'|tee${IFS}pwned4";
    Application::OpenURL(url);
    const std::string text = OpenerArguments(out);
    // Restored before the checks and before the folder is deleted, so the process is not left in a
    // removed directory.
    fs::current_path(cwd);
    EXPECT_EQ(text, "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned2"));
    EXPECT_FALSE(fs::exists(dir / "pwned3"));
    EXPECT_FALSE(fs::exists(dir / "pwned4"));
    std::size_t refused = 0;
    for (const auto& l : logs) refused += l.rfind("OpenURL refused", 0) == 0 ? 1 : 0;
    EXPECT_EQ(refused, kRefusedUrls.size());
    fs::remove_all(dir);
}

TEST_F(ApplicationTest, IdentityDataPathAndReachability) {
    // Identity and data path are kept and put back by hand, as the fixture is not relied on to
    // restore them.
    const std::string name = Application::ProductName();
    const std::string version = Application::Version();
    Application::SetIdentity("Other", "2.3.4");
    EXPECT_EQ(Application::ProductName(), "Other");
    EXPECT_EQ(Application::Version(), "2.3.4");
    Application::SetIdentity(name, version);
    const fs::path data = Application::PersistentDataPath();
    Application::SetPersistentDataPath("/tmp/bars-data");
    EXPECT_EQ(Application::PersistentDataPath(), fs::path("/tmp/bars-data"));
    Application::SetPersistentDataPath(data);

    Application::OverrideReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), engine::NetworkReachability::NotReachable);
    Application::OverrideReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::InternetReachability(),
              engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // nullopt ends the override, so the next call asks the machine itself.
    Application::OverrideReachability(std::nullopt);
    const auto real = Application::InternetReachability();  // whatever this machine has, without a crash
    EXPECT_TRUE(real == engine::NetworkReachability::NotReachable ||
                real == engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace

// A folder goes to the opener as one absolute argument; a file or a missing path never
// does, and headless only the log line is written.
TEST_F(ApplicationTest, OpenFolderOpensOnlyFoldersAsOneArgument) {
    const fs::path dir = enginetest::ScratchFolder("bars-openfolder");
    fs::remove_all(dir);
    ScopedEnv env;
    const fs::path out = InstallFakeOpener(dir, env);
    // A shell would split this name at the space and the semicolon; as one argument it arrives
    // whole.
    fs::create_directories(dir / "pics; touch pwned");
    std::ofstream(dir / "file.png") << "x";

    // The headless call comes first and starts no opener, so the file read later stems from the
    // final call.
    Application::SetHeadlessLinks(true);
    Application::OpenFolder(dir / "pics; touch pwned");
    EXPECT_EQ(logs, std::vector<std::string>{"OpenFolder: " + (dir / "pics; touch pwned").string()});
    Application::SetHeadlessLinks(false);
    // A regular file, a path that does not exist and an empty path.
    for (const fs::path& refused : {dir / "file.png", dir / "missing", fs::path()}) {
        logs.clear();
        Application::OpenFolder(refused);
        EXPECT_EQ(logs, std::vector<std::string>{"OpenFolder refused: " + refused.string()});
    }
    Application::OpenFolder(dir / "pics; touch pwned");
    const std::string text = OpenerArguments(out);
    EXPECT_EQ(text, "1\n" + (dir / "pics; touch pwned").string() + "\n");
    // This test does not change the current folder, so a touch run by a shell would leave its file
    // there.
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    fs::remove_all(dir);
}
