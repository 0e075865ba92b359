#pragma once
#include <cstdint>

namespace MultiLanguage {

// The three shades of each palette colour.
enum class ColorShade : std::int32_t { Light = 0, Normal = 1, Dark = 2 };

}  // namespace MultiLanguage
