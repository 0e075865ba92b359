#pragma once
#include "engine/Component.h"

namespace UITemplate {

// The level-clear screen. The board leaves the counts of the level just won here before
// it switches to the level-clear or end-game state; the screen reads them when it opens.
class LevelClearManager : public engine::Cloneable<LevelClearManager> {
public:
    static inline int Move = 0;
    static inline int DesignMove = 0;
};

}  // namespace UITemplate
