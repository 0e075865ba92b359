#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/RectTransform.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/TextMesh.h"

namespace engine {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };

struct TextSettings {
    std::shared_ptr<Font> font;
    int fontSize = 28;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int bestFitMin = 10, bestFitMax = 40;
    engine::Rect rect{};  // local space
    Color color = Color::White();
    // Pixels per unit of the rect where the text is drawn: the font is measured at
    // fontSize times this (advances, kerning, line height, breaks and fit as the font has
    // them at that pixel size), and the result is given back in units.
    float pixelScale = 1.0f;
};

// Lays out text into a TextMesh: glyphs placed per code point with the font's advances
// and kerning at the pixel size it is drawn at (falling back along the font's fallbacks
// for glyphs it lacks), lines broken at spaces, after hyphens and between CJK characters,
// never before closing punctuation or after opening brackets; a word longer than the line
// breaks between characters.
class TextGenerator {
public:
    static void Generate(std::u32string_view text, const TextSettings& settings, TextMesh& mesh);

    // Break classes, exposed for tests.
    static bool IsCjk(char32_t c);
    static bool IsNoStart(char32_t c);  // may not begin a line
    static bool IsNoEnd(char32_t c);    // may not end a line
    static bool IsBreakingSpace(char32_t c);
};

}  // namespace engine
