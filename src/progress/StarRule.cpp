/*
 * Rates moves against the design count: for design 10, 12 moves earn 3 stars, 15 earn 2.
 */
#include "progress/StarRule.h"

int StarRule::Stars(int designMoves, int moves) {
    const float design = static_cast<float>(designMoves);
    const float made = static_cast<float>(moves);
    if (design * 1.2f >= made) return 3;
    if (design * 1.5f >= made) return 2;
    return 1;
}
