#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace levels {

class Solver;

struct Violation {
    std::string file;
    std::string message;
};

struct CheckOptions {
    // Shipped levels keep the red bar on the gate row: (side - 1) / 2 counted from the top.
    bool gateRowRule = true;
};

// The level files (*.json) under `dir`, recursively, in path order.
std::vector<std::filesystem::path> LevelFilesUnder(const std::filesystem::path& dir);

// Every violation of the level rules in the files under `dir`: a file that does not read,
// board rules, unsolvable, a "move" that is not the optimum, and repeated positions (the
// same bars, or the same bars flipped top to bottom, which is the same puzzle).
std::vector<Violation> CheckLevels(const std::vector<std::filesystem::path>& files, Solver& solver,
                                   const CheckOptions& options = {});

}  // namespace levels
