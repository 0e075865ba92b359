#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

// One code point of a text after its markup is read.
struct MarkupChar {
    enum class Kind : std::uint8_t { Glyph, Tag, Quad };
    Kind kind = Kind::Glyph;
    char32_t codepoint = 0;
    bool bold = false;
    bool italic = false;
    bool colored = false;
    Color color{};
    float size = 0;       // pixel size in force (the text's, or a <size> tag's)
    float quadWidth = 1;  // Quad: width as a multiple of its size
};

// Rich-text markup: <b> <i> <color=...> <size=N> with their closing tags, and the
// self-closing <quad name=X size=N width=W />. A tag that does not parse, a closing tag
// without an opening one and an opening tag never closed are plain text. A quad is drawn
// at the '<' of its tag; every other character of a tag is Kind::Tag.
class TextMarkup {
public:
    // UTF-8 to code points; a malformed byte becomes U+FFFD (one per byte).
    static std::u32string DecodeUtf8(std::string_view text);
    static std::string EncodeUtf8(std::u32string_view text);
    // "#RRGGBB", "#RRGGBBAA", or a colour name (red, blue, green, ... as the palette).
    static std::optional<Color> ParseColor(std::string_view value);
    static void Parse(std::u32string_view text, bool rich, float baseSize, bool baseBold, bool baseItalic,
                      std::vector<MarkupChar>& out);
};

}  // namespace engine
