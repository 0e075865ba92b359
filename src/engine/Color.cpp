/*
 * Converts colours between hex text, packed integers and float channels, and measures contrast by
 * the WCAG formula. DarkenedFor searches with that same contrast measure, so its result agrees
 * with ContrastRatio.
 */
#include "engine/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts opaque, so "#ff8000" gives 255, 128, 0, 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Red is the highest byte: opaque red is 0xff0000ff.
std::uint32_t Color::ToRgba() const {
    return (std::uint32_t{ToByte(r)} << 24) | (std::uint32_t{ToByte(g)} << 16) |
           (std::uint32_t{ToByte(b)} << 8) | std::uint32_t{ToByte(a)};
}

float Color::RelativeLuminance() const {
    return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b);
}

float Color::ContrastRatio(const Color& x, const Color& y) {
    const float lx = x.RelativeLuminance(), ly = y.RelativeLuminance();
    // The ratio runs from 1 for equal luminance to 21 for black on white, whichever colour comes
    // first.
    return (std::max(lx, ly) + 0.05f) / (std::min(lx, ly) + 0.05f);
}

Color Color::DarkenedFor(const Color& other, float ratio) const {
    if (ContrastRatio(*this, other) >= ratio) return *this;
    // Contrast against a lighter colour only grows as this one darkens: halve the interval
    // for the lightest shade that still reaches the ratio.
    float keep = 0.0f, lose = 1.0f;  // scales that reach / do not reach it
    // After 24 halvings the interval is about 0.00000006 wide, far finer than one byte step.
    for (int i = 0; i < 24; ++i) {
        const float mid = (keep + lose) / 2;
        const Color shade{r * mid, g * mid, b * mid, a};
        (ContrastRatio(shade, other) >= ratio ? keep : lose) = mid;
    }
    return {r * keep, g * keep, b * keep, a};
}

}  // namespace engine
