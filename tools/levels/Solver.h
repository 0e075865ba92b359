#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "levels/Board.h"

namespace levels {

// One move: bar index and its displacement along its own axis (+ is right or up).
struct Move {
    int bar = 0;
    int delta = 0;
};

// Positions a search may store unless told otherwise: about 200 MB on the largest boards,
// several times what any shipped level needs. A shut-in red bar with free bars around it
// would otherwise search until memory runs out.
constexpr size_t DEFAULT_MAX_STATES = 2'000'000;

struct Solution {
    bool solvable = false;
    bool complete = true;    // false when the state limit stopped the search (no answer)
    int moves = 0;           // counts the red bar's final slide
    std::vector<Move> path;  // filled on request; ends with the red bar's slide out
    size_t explored = 0;     // positions stored by the search
};

// The reachable set of a position and the optimum of each of its positions.
struct ClusterInfo {
    size_t size = 0;
    bool complete = true;                    // false when the state limit stopped the search
    int startDistance = -1;                  // optimum of the start position, -1 when unsolvable
    int maxDistance = -1;                    // largest optimum in the set, -1 when nothing is solvable
    std::vector<std::vector<int>> farthest;  // offsets of some positions at maxDistance
};

// Breadth-first search over packed positions. Keeps its tables between calls so that
// solving many levels allocates once. Boards of MIN_SIDE..MAX_SIDE cells a side.
class Solver {
public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // `board` must keep the rules (RuleViolations empty).
    Solution Solve(const Board& board, bool withPath = false, size_t maxStates = DEFAULT_MAX_STATES);
    ClusterInfo Explore(const Board& board, size_t maxStates, size_t keepFarthest = 8);

    // Bytes held by the search tables now.
    size_t ReservedBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace levels
