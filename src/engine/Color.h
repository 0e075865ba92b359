#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Linear RGBA with components in [0, 1].
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Packed 0xRRGGBBAA, rounded.
    std::uint32_t ToRgba() const;

    // Relative luminance of the (sRGB) colour as readability guidelines define it, 0 to 1;
    // alpha is ignored.
    float RelativeLuminance() const;
    // Contrast ratio of two opaque colours, 1 (none) to 21 (black on white).
    static float ContrastRatio(const Color& x, const Color& y);
    // This colour scaled towards black (hue kept) just far enough to reach `ratio` against
    // `other`; itself when it already does.
    Color DarkenedFor(const Color& other, float ratio) const;
};

}  // namespace engine
