#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scene/GameScene.h"

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    bool gallery = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> script;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::optional<double> maxSeconds;
    std::optional<double> monkey;  // --monkey SECONDS: random play instead of a script
    std::optional<bool> online;    // --online / --offline
    Adverts ads = Adverts::House;  // --ads house|none|fail
    int width = 0, height = 0;     // --size WxH: the window (or offscreen frame) in pixels
    bool help = false;
    bool version = false;

    // Parses argv (without the program name); on failure returns nothing and sets error.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
