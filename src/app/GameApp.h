#pragma once
#include <string>

#include "app/AppOptions.h"

// Starts the platform, builds the scene (the game or the gallery), runs the frame loop
// and the script, and quits through the pause notice so nothing is lost.
class GameApp {
public:
    // The process exit status: 0 fine, 1 a failed script or time-out, 2 a bad script.
    static int Run(const AppOptions& options, const std::string& version);
};
