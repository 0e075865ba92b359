#pragma once
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    OutBounce,
};

// Easing functions of normalised time: f(0) = 0, f(1) = 1; back and elastic overshoot
// in between. t is clamped to [0, 1].
class Easing {
public:
    static float Evaluate(Ease ease, float t);
    // "linear", "outQuad", "easeOutQuad", "out-quad", "OUT_QUAD"... any case, with or
    // without the "ease" prefix and separators; nothing for an unknown name.
    static std::optional<Ease> FromName(std::string_view name);
    static std::string_view Name(Ease ease);
};

}  // namespace engine
