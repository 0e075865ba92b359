#pragma once
#include <cstddef>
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
    // A package's levels (level_N.json in one folder) never fall in "move" as N rises.
    bool risingRule = true;
    size_t maxStates = 0;  // 0: the solver's default
    int jobs = 1;          // levels solved at once, each thread with a solver of its own
};

// The level files (*.json) under `dir`, recursively, in path order.
std::vector<std::filesystem::path> LevelFilesUnder(const std::filesystem::path& dir);

// Every violation of the level rules in the files under `dir`: a file that does not read,
// board rules, unsolvable, a "move" that is not the optimum, and repeated positions (the
// same bars, or the same bars flipped top to bottom, which is the same puzzle), and a
// search stopped by the state limit, and a package whose levels fall in difficulty. In file order whatever
// the number of jobs.
std::vector<Violation> CheckLevels(const std::vector<std::filesystem::path>& files, Solver& solver,
                                   const CheckOptions& options = {});

}  // namespace levels
