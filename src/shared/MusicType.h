#pragma once
#include <cstdint>

namespace UITemplate {

// Music tracks the sound hub can be asked for by type.
enum class MusicType : std::int32_t { Default = 0 };

}  // namespace UITemplate
