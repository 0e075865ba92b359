#pragma once
#include <cstdint>

namespace MultiLanguage {

// The colour names of the game's palette.
enum class ColorName : std::int32_t {
    Green = 0,
    Blue = 1,
    Aquamarine = 2,
    Violet = 3,
    Pink = 4,
    Red = 5,
    Orange = 6,
    Yellow = 7,
    Brown = 8,
    Gray = 9,
    Lime = 10,
    Sand = 11,
    Ocean = 12,
    Purple = 13,
};

}  // namespace MultiLanguage
