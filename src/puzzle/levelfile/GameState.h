#pragma once
#include <nlohmann/json.hpp>

// The parsed document of the level the board loaded last. Not the screen enum
// UITemplate::GameState: that one lives in its namespace.
struct GameState {
    static inline nlohmann::json LoadedLevelNode;
};
