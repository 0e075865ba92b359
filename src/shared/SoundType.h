#pragma once
#include <cstdint>

namespace UITemplate {

// Effects the sound hub can be asked for by type.
enum class SoundType : std::int32_t { Button = 0, BackButton = 1, Wheel = 2, Money = 3, RankUp = 4 };

}  // namespace UITemplate
