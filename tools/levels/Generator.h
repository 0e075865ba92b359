#pragma once
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "levels/Level.h"

namespace levels {

class Solver;

struct GenerateOptions {
    int side = 6;
    int minMoves = 3;
    int maxMoves = 10;
    int count = 1;
    uint64_t seed = 1;
    // Bars whose removal keeps the optimum ("spare" bars) allowed in a level.
    int spareBars = 0;
    // Levels whose positions, and whose reachable sets, are not to be used again.
    std::vector<Level> avoid;
    size_t maxStates = 1'500'000;  // larger reachable sets are passed over
    int attempts = 0;              // 0: 400 per level asked for
    int jobs = 1;                  // attempts run at once; the levels do not depend on it
};

// Levels in [minMoves, maxMoves], spread evenly over the range, sorted by optimum. Each is
// the farthest position of its reachable set (no position there needs more moves), has
// at most `spareBars` bars that do not matter, and comes from a set no other level uses.
// Deterministic for a seed, whatever the number of jobs. Fewer than `count` levels when the
// attempts run out.
std::vector<Level> GenerateLevels(const GenerateOptions& options, Solver& solver, std::ostream* progress);

}  // namespace levels
