#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace UITemplate {

// The screen the game frame is showing; one panel per value except None.
enum class GameState : std::int32_t {
    None = 0,
    Home = 1,
    Settings = 2,
    Packages = 3,
    Levels = 4,
    Wheel = 5,
    Statistics = 6,
    Rank = 7,
    Pause = 8,
    LevelClear = 9,
    GamePlay = 10,
    Rate = 11,
    Languages = 12,
    LeaderBoard = 13,
    EndGame = 14,
    LeaderBoards = 15,
    GamePlatformMessage = 16,
};

inline constexpr int GAME_STATE_COUNT = 17;

// "Home", "GamePlay", ...; a value outside the enum gives its number ("42").
std::string GameStateName(GameState state);

// The state of a name, ignoring letter case and surrounding blanks ("gameplay" gives
// GamePlay); a decimal number inside the enum is accepted too. Nothing otherwise.
std::optional<GameState> ParseGameState(std::string_view name);

}  // namespace UITemplate
