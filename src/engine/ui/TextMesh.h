#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"

namespace engine {

// What one character of a built text draws: a glyph of a font at a style and size, or
// nothing (tags, spaces, quads, cut-off characters).
struct TextGlyph {
    std::shared_ptr<Font> font;  // null: draws nothing
    FontStyle style = FontStyle::Normal;
    std::uint16_t size = 0;  // the pixel size it was laid out at (units times the pixel scale)
    char32_t codepoint = 0;
    bool tagColored = false;  // inside a colour tag: tagColor, else the text's colour
    Color tagColor{};
};

struct TextLine {
    int firstChar = 0;  // index of its first character
    int charCount = 0;
    float baseline = 0;  // local y
    float height = 0;
    float width = 0;  // without trailing spaces
};

// A text's geometry: four vertices per character (top-left, top-right, bottom-right,
// bottom-left; uv (0,0) (1,0) (1,1) (0,1) across the glyph's box), one glyph per character.
struct TextMesh {
    std::vector<Vertex> vertices;
    std::vector<TextGlyph> glyphs;
    std::vector<TextLine> lines;
    int appliedSize = 0;   // in units, as the text's font size
    float pixelScale = 1;  // pixels per unit the layout was made for
    // Bounds of the laid-out text in local space (all lines, before truncation).
    float textWidth = 0, textHeight = 0;
    bool truncated = false;  // lines were cut off at the bottom
    bool cutWord = false;    // a word wider than its line was broken between letters

    void Clear() {
        vertices.clear();
        glyphs.clear();
        lines.clear();
        appliedSize = 0;
        pixelScale = 1;
        textWidth = textHeight = 0;
        truncated = false;
        cutWord = false;
    }
    std::size_t CharacterCount() const { return glyphs.size(); }
};

}  // namespace engine
