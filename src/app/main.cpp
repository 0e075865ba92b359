/*
 * Parses the command line and hands the options to the game, whose result becomes the exit code.
 * Bad options exit with 2; help and version requests exit with 0 without running the game.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "bars: %s\n%s", error.c_str(), AppOptions::Usage());
        return 2;
    }
#ifndef BARS_VERSION
#define BARS_VERSION "0"
#endif
    if (options->help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("bars %s\n", BARS_VERSION);
        return 0;
    }
    return GameApp::Run(*options, BARS_VERSION);
}
