#include "engine/Backend.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

std::filesystem::path Backend::DefaultDataPath() {
    return UserDataFolder();
}

std::filesystem::path Backend::UserDataFolder() {
    // The XDG data folder, as the platform layer's pref path resolves it on Linux.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "Bars";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "Bars";
    // Not a shared folder such as /tmp, where another local user could make it first.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir && *pw->pw_dir)
        return std::filesystem::path(pw->pw_dir) / ".local" / "share" / "Bars";
    return {};  // no home at all: the store stays in memory
}

}  // namespace engine
