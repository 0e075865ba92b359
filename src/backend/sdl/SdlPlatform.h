#pragma once
#include <filesystem>

namespace backend {

// Platform services that SDL offers portably, shared by the window and headless
// backends (both run on SDL).
class SdlPlatform {
public:
    // Routes the engine's log through SDL's log (still one plain line on stdout per
    // entry) and hands the user's preferred locales to engine::Application.
    static void Attach();
    // The per-user data folder from SDL's pref path; the engine's fallback when SDL
    // has none (no home folder).
    static std::filesystem::path PrefPath();
    // The folder of the running executable; empty when SDL cannot tell.
    static std::filesystem::path BasePath();
};

}  // namespace backend
