#include "engine/Backend.h"

#include <cstdlib>

namespace engine {

std::filesystem::path Backend::DefaultDataPath() {
    // The XDG data folder, as the platform layer's pref path resolves it on Linux.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "Bars";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "Bars";
    return std::filesystem::temp_directory_path() / "Bars";
}

}  // namespace engine
