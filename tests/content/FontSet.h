#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace content {

// The vendored faces that draw one language, opened at one pixel size: DejaVu Sans
// Book and Bold for every language, plus the Noto Sans CJK face of the language's region
// for ja, ko, zh-cn and zh-tw (characters the Latin face lacks come from it).
class FontSet {
public:
    FontSet(std::string_view languageCode, int pixelSize);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Face index in the CJK collection for a language, or -1 when it uses none.
    static int CjkFaceIndex(std::string_view languageCode);

    // Fonts that could not be opened; nothing else is meaningful then.
    const std::vector<std::string>& Problems() const { return _problems; }

    // Whether the language can draw the character in both regular and bold text.
    bool Covers(char32_t cp) const;
    // The faces a character would be taken from, for messages ("DejaVuSans.ttf, ...").
    std::string Describe() const;

    // Width in pixels of the text set in bold: the sum of the glyph advances.
    int BoldWidth(std::u32string_view text) const;

private:
    struct Closer {
        void operator()(TTF_Font* font) const;
    };
    using Font = std::unique_ptr<TTF_Font, Closer>;
    Font Open(const std::string& file, int pixelSize, long face);

    Font _book;
    Font _bold;
    Font _cjk;
    int _cjkFace = -1;
    int _pixelSize = 0;
    std::vector<std::string> _problems;
};

}  // namespace content
