/*
 * Maps screen states to their names and back through one table indexed by the enum value. Numbers
 * serve both ways as a fallback: an unknown state is written as its number, and a number is read
 * only inside the enum.
 */
#include "shared/GameState.h"

#include <array>
#include <charconv>

namespace UITemplate {
namespace {

// The order must follow GameState. A missing entry would leave an empty name at the end, which
// blank text would then match.
constexpr std::array<std::string_view, GAME_STATE_COUNT> NAMES = {
    "None",
    "Home",
    "Settings",
    "Packages",
    "Levels",
    "Wheel",
    "Statistics",
    "Rank",
    "Pause",
    "LevelClear",
    "GamePlay",
    "Rate",
    "Languages",
    "LeaderBoard",
    "EndGame",
    "LeaderBoards",
    "GamePlatformMessage",
};

// ASCII letters only, independent of the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string GameStateName(GameState state) {
    const auto value = static_cast<std::int32_t>(state);
    if (value >= 0 && value < GAME_STATE_COUNT) return std::string(NAMES[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

std::optional<GameState> ParseGameState(std::string_view name) {
    name = Trim(name);
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (EqualsIgnoreCase(name, NAMES[i])) return static_cast<GameState>(i);
    int value = 0;
    // Names come first, then a number that must fill the whole text: 10 gives GamePlay, while 10x
    // and 17 give nothing.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (!name.empty() && error == std::errc{} && end == name.data() + name.size() && value >= 0 &&
        value < GAME_STATE_COUNT)
        return static_cast<GameState>(value);
    return std::nullopt;
}

}  // namespace UITemplate
