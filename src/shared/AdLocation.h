#pragma once
#include <cstdint>

namespace UITemplate {

// Where an advert is shown from.
enum class AdLocation : std::int32_t { Default = 0, GamePlay = 1 };

}  // namespace UITemplate
