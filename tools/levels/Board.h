#pragma once
#include <string>
#include <vector>

#include "levels/Level.h"

namespace levels {

// The solver's view of a level that keeps the board rules: every bar slides along its
// own line. Offsets are x for horizontal bars and y (from the bottom) for vertical ones.
struct Board {
    struct Bar {
        std::string key;
        bool horizontal = true;
        int line = 0;  // row of a horizontal bar, column of a vertical one
        int length = 2;
        int offset = 0;
    };

    int side = 6;
    int red = -1;  // index of the red bar
    std::vector<Bar> bars;

    // Requires RuleViolations(level) to be empty.
    static Board FromLevel(const Level& level);
    Level ToLevel(int move) const;

    std::vector<int> Offsets() const;
    Board WithOffsets(const std::vector<int>& offsets) const;
    Board Without(size_t bar) const;
    // Bars reordered by (orientation, line, offset): positions reachable from each other
    // keep this order, so their packed states compare directly.
    Board Canonical() const;
};

}  // namespace levels
