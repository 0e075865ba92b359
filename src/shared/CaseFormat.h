#pragma once
#include <cstdint>

namespace MultiLanguage {

// Letter case applied to a translated text. The lower-case enumerator keeps its
// historical spelling because authored style presets refer to it by name.
enum class CaseFormat : std::int32_t { Normal = 0, UpperCase = 1, LowerCare = 2 };

}  // namespace MultiLanguage
