#pragma once

// Stars for a won level: 3 when moves <= design x 1.2, else 2 when moves <= design x 1.5,
// else 1. The products are single-precision, as the level data was tuned with them.
class StarRule {
public:
    static int Stars(int designMoves, int moves);
};
