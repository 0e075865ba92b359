/*
 * Keeps the app-wide settings and flags in one static state object that the methods read and write
 * without a lock. The language and region codes are both cut from the one locale string that
 * SystemLocale picks. Links and folders are checked first, then either logged or handed to a
 * spawned opener. Pausing and quitting share one paused flag, so handlers hear of a change once,
 * and preferences are flushed only after the handlers have run.
 */
#include "engine/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"

// Handed to the spawned opener, which needs the session's variables to find the desktop; POSIX
// leaves this declaration to the program.
extern char** environ;

namespace engine {
namespace {
struct AppState {
    std::string productName = "Bars";
    std::string version = "1.0.0";
    std::filesystem::path dataPath;
    std::vector<std::string> preferredLocales;
    // Empty means that the network interfaces are asked.
    std::optional<NetworkReachability> reachability;
    bool headlessLinks = false;
    bool paused = false;
    bool quit = false;
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
AppState& A() {
    static AppState a;
    return a;
}

// The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there and
// fail the test for control characters.
bool SafeUrl(std::string_view url) {
    // Only links a browser or mail client handles; never options or local programs, and
    // nothing a handler could split into more than one argument.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    for (std::string_view scheme : {"http://", "https://", "mailto:", "market://", "itms-apps://"})
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    return false;
}

// True for an empty string too, so callers test the length as well.
bool AllLetters(const std::string& s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}
bool AllDigits(const std::string& s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

const std::string& Application::ProductName() {
    return A().productName;
}
const std::string& Application::Version() {
    return A().version;
}
void Application::SetIdentity(std::string productName, std::string version) {
    A().productName = std::move(productName);
    A().version = std::move(version);
}

const std::filesystem::path& Application::PersistentDataPath() {
    return A().dataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path path) {
    A().dataPath = std::move(path);
}

void Application::SetPreferredLocales(std::vector<std::string> locales) {
    A().preferredLocales = std::move(locales);
}

// An empty variable is passed over, but "C" ends the search: LC_ALL=C with LANG=fr_FR.UTF-8 gives
// an empty locale, not French.
std::string Application::SystemLocale() {
    for (const std::string& l : A().preferredLocales)
        if (!l.empty() && l != "C" && l != "POSIX" && l.rfind("C.", 0) != 0) return l;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            const std::string s(v);
            if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return {};
            return s;
        }
    }
    return {};
}

std::string Application::SystemLanguageCode() {
    std::string loc = SystemLocale();
    // Without a separator this is npos and the whole string is the language: "fr" stays "fr".
    const auto end = loc.find_first_of("_-.@");
    std::string lang = loc.substr(0, end);
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lang;
}

std::string Application::SystemRegionCode() {
    std::string loc = SystemLocale();
    // The encoding goes first: "fr_FR.UTF-8" would otherwise split into "FR.UTF" and "8", and
    // neither looks like a region.
    loc = loc.substr(0, loc.find_first_of(".@"));
    // The region is the last part of two letters or three digits after the language
    // ("en-GB-oed": "oed" is a variant, not a region).
    std::string region;
    std::size_t start = loc.find_first_of("_-");
    while (start != std::string::npos) {
        const std::size_t next = loc.find_first_of("_-", start + 1);
        const std::string part =
            loc.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        // A later match replaces an earlier one. In "zh_Hant_TW" the four letters of "Hant" are
        // skipped and "TW" is kept; "es-419" gives "419".
        if ((part.size() == 2 && AllLetters(part)) || (part.size() == 3 && AllDigits(part))) region = part;
        start = next;
    }
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return region;
}

NetworkReachability Application::InternetReachability() {
    if (A().reachability) return *A().reachability;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        // Both flags are needed: a port that is enabled but has no cable is up without running.
        if ((i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING)) up = true;
    }
    freeifaddrs(list);
    // The flags do not tell a carrier link from a local one, so the carrier value comes only from
    // an override.
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Application::OverrideReachability(std::optional<NetworkReachability> value) {
    A().reachability = value;
}

namespace {

// The desktop's opener with one argument, never through a shell.
void SpawnOpener(const std::string& argument, const char* what) {
    // The argument vector takes mutable char pointers, hence the local copies; the child has its
    // own once the spawn returns.
    std::string program = "xdg-open";
    std::string arg = argument;
    std::vector<char*> argv{program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Info(std::string(what) + " failed: xdg-open not available");
        return;
    }
    // Reap it off the main thread: xdg-open may take a while to hand the link over, and
    // an unreaped child would stay behind as a zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child ends, so it is tried again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

void Application::OpenURL(std::string_view url) {
    const std::string link(url);
    if (!SafeUrl(url)) {
        Log::Info("OpenURL refused: " + link);
        return;
    }
    if (A().headlessLinks) {
        Log::Info("OpenURL: " + link);
        return;
    }
    SpawnOpener(link, "OpenURL");
}

void Application::OpenFolder(const std::filesystem::path& folder) {
    // With an error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        Log::Info("OpenFolder refused: " + folder.string());
        return;
    }
    if (A().headlessLinks) {
        Log::Info("OpenFolder: " + folder.string());
        return;
    }
    // An absolute path starts with a slash, so a folder named "-x" cannot be read as an option.
    SpawnOpener(std::filesystem::absolute(folder, ec).string(), "OpenFolder");
}

void Application::SetHeadlessLinks(bool headless) {
    A().headlessLinks = headless;
}

bool Application::HeadlessLinks() {
    return A().headlessLinks;
}

Event<bool>& Application::OnApplicationPause() {
    static Event<bool> e;
    return e;
}

void Application::NotifyPause(bool paused) {
    if (A().paused == paused) return;
    // Set before the event, so a handler that asks IsPaused sees the new state.
    A().paused = paused;
    OnApplicationPause().Raise(paused);
    // A paused app may be killed without another frame: what the handlers saved goes
    // to disk now.
    if (paused) Prefs::FlushIfDirty();
}

// The paused flag stays set, so a second call raises only the quit event. The flush comes last to
// include what both events' handlers changed.
void Application::BeginQuitSequence() {
    if (!A().paused) {
        A().paused = true;
        OnApplicationPause().Raise(true);
    }
    OnApplicationQuit().Raise();
    Prefs::FlushLater();
}

bool Application::IsPaused() {
    return A().paused;
}

void Application::Quit() {
    A().quit = true;
}
bool Application::QuitRequested() {
    return A().quit;
}

void Application::RunQuitSequence() {
    BeginQuitSequence();
    Prefs::FlushIfDirty();
}

Event<>& Application::OnApplicationQuit() {
    static Event<> e;
    return e;
}

// Identity, data path, locales, headless links and event handlers are kept.
void Application::ResetForTests() {
    A().paused = false;
    A().quit = false;
    A().reachability.reset();
}

}  // namespace engine
