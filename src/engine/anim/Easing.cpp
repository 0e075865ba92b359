/*
 * Maps normalised time to an eased value and translates between easing names and Ease values.
 * Evaluate clamps its input once, then picks one closed formula per case; the bounce curve has its
 * own helper because it is pieced together from four arcs. The two name lookups share one table
 * whose index is the enum value, and parsing compares folded spellings on both sides. Nothing here
 * keeps state between calls.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// The order must match the declaration order of Ease, since both lookups cast between index and
// enumerator. A name inserted in one place only would shift all the later ones.
constexpr std::array<std::string_view, 22> kNames = {
    "linear",   "inQuad",     "outQuad",   "inOutQuad", "inCubic",    "outCubic",  "inOutCubic", "inQuart",
    "outQuart", "inOutQuart", "inSine",    "outSine",   "inOutSine",  "inExpo",    "outExpo",    "inOutExpo",
    "inBack",   "outBack",    "inOutBack", "inElastic", "outElastic", "outBounce",
};

// Keeps letters and digits only, in lower case: "OUT_QUAD" and "out-quad" both become "outquad".
// Iterating as unsigned char matters because isalnum and tolower are undefined for negative
// values.
std::string Fold(std::string_view s) {
    std::string out;
    for (unsigned char c : s)
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    return out;
}

// Each branch shifts t to the middle of its arc and adds that arc's lowest value. For t = 0.5 the
// second branch applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to
            // exactly 0.
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0; the curve peaks near 1.1 at about t = 0.58 before settling on
            // 1.
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value cast to Ease that matches no enumerator; it behaves as linear.
    return t;
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    std::string folded = Fold(name);
    // The bare word "ease" is left whole and so matches nothing.
    if (folded.starts_with("ease") && folded.size() > 4) folded.erase(0, 4);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (Fold(kNames[i]) == folded) return static_cast<Ease>(i);
    return std::nullopt;
}

// The index is not range-checked, so `ease` must be a declared enumerator.
std::string_view Easing::Name(Ease ease) {
    return kNames[static_cast<std::size_t>(ease)];
}

}  // namespace engine
