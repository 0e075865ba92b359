#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace engine {

enum class RuntimePlatform { Desktop };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The platform around the game: identity, data folder, language, network, links and
// the pause notice. Quitting goes through the pause notice first, so whatever saves on
// pause also saves on quit.
class Application {
public:
    static RuntimePlatform Platform() { return RuntimePlatform::Desktop; }
    static const std::string& ProductName();
    static const std::string& Version();
    static void SetIdentity(std::string productName, std::string version);

    // Where saved data lives: the backend sets the per-user folder; --data-dir overrides.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // The process locale (LC_ALL, then LC_MESSAGES, then LANG), e.g. "fr_FR.UTF-8";
    // empty for "C", "POSIX" or unset.
    static std::string SystemLocale();
    // The user's preferred locales as the platform lists them ("de_DE", "fr"), most
    // preferred first; when set, SystemLocale is the first that is not "C" or "POSIX".
    static void SetPreferredLocales(std::vector<std::string> locales);
    // Its language and region parts: "fr_FR.UTF-8" -> "fr", "FR"; "zh_Hant_TW" -> "zh", "TW".
    static std::string SystemLanguageCode();
    static std::string SystemRegionCode();

    // A real check (a non-loopback interface that is up with an address) unless overridden.
    static NetworkReachability InternetReachability();
    static void OverrideReachability(std::optional<NetworkReachability> value);

    // Opens a link in the desktop's handler, by argument vector (never a shell); with
    // headless links set, it only logs "OpenURL: <url>". Only http(s), mailto, market and
    // itms-apps links without spaces or control characters go anywhere; any other is
    // refused with the log line "OpenURL refused: <url>", headless or not.
    static void OpenURL(std::string_view url);
    // Shows an existing folder in the desktop's file manager, through the same opener
    // and by argument vector; headless it only logs "OpenFolder: <path>". Anything else
    // than a folder is refused with "OpenFolder refused: <path>".
    static void OpenFolder(const std::filesystem::path& folder);
    static void SetHeadlessLinks(bool headless);
    static bool HeadlessLinks();

    // Pause notice: raised with true when the window is hidden, minimised or loses
    // focus, false when restored; raised with true once more before quitting. After a
    // pause notice, and after the quit event, changed preferences are flushed to disk.
    static Event<bool>& OnApplicationPause();
    static void NotifyPause(bool paused);
    static bool IsPaused();

    static void Quit();  // asks the loop to stop after the current frame
    static bool QuitRequested();
    // The loop's last word: the pause notice (if not already paused), then OnApplicationQuit.
    static void RunQuitSequence();
    // The same, with what the handlers changed handed to the store's saver thread instead
    // of written at once, so that the caller can close other things meanwhile; the caller
    // then waits for it with Prefs::FlushIfDirty.
    static void BeginQuitSequence();
    static Event<>& OnApplicationQuit();
    static void ResetForTests();
};

}  // namespace engine
