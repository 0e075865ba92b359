#pragma once
#include <cstdint>

namespace UITemplate {

// The social platform service a leaderboard belongs to.
enum class Platform : std::int32_t { GameCenter = 0, PlayGames = 1 };

}  // namespace UITemplate
