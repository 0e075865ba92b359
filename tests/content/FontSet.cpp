/*
 * Opens the faces that draw one language and answers which characters they cover and how wide a
 * bold text becomes. The constructor picks and opens the faces; the queries then try the DejaVu
 * faces first and the CJK face after them. A face that was not opened stays null and counts as
 * having no glyphs.
 */
#include "content/FontSet.h"

#include <SDL_ttf.h>

#include "content/ContentPaths.h"

namespace content {

namespace {

const char* const BOOK_FILE = "DejaVuSans.ttf";
const char* const BOLD_FILE = "DejaVuSans-Bold.ttf";
const char* const CJK_FILE = "NotoSansCJK-Regular.ttc";

// Accepting null lets callers ask the CJK face without checking whether the language has one.
bool Provides(TTF_Font* font, char32_t cp) {
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

// SDL_ttf also returns the glyph's box, but only the advance is used; a failed lookup counts as
// zero width.
int Advance(TTF_Font* font, char32_t cp) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) != 0)
        return 0;
    return advance;
}

}  // namespace

void FontSet::Closer::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

int FontSet::CjkFaceIndex(std::string_view languageCode) {
    // Face order of the collection: JP, KR, SC, TC, HK, then the mono faces.
    if (languageCode == "ja") return 0;
    if (languageCode == "ko") return 1;
    if (languageCode == "zh-cn") return 2;
    if (languageCode == "zh-tw") return 3;
    return -1;
}

FontSet::FontSet(std::string_view languageCode, int pixelSize)
    : _cjkFace(CjkFaceIndex(languageCode)), _pixelSize(pixelSize) {
    // Initialises SDL_ttf only if it is not running yet, so several sets can exist side by side.
    // On failure all three faces stay null.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        _problems.push_back(std::string("TTF_Init failed: ") + TTF_GetError());
        return;
    }
    _book = Open(BOOK_FILE, pixelSize, 0);
    _bold = Open(BOLD_FILE, pixelSize, 0);
    if (_cjkFace >= 0) {
        _cjk = Open(CJK_FILE, pixelSize, _cjkFace);
        // No bold CJK face ships; the renderer emboldens the regular one.
        if (_cjk) TTF_SetFontStyle(_cjk.get(), TTF_STYLE_BOLD);
    }
}

FontSet::~FontSet() = default;

// Returns null on failure and notes the reason, so the constructor goes on and reports each face
// that is missing. It writes to _problems, which is declared after the fonts, so it must not be
// called from the member initialisers.
FontSet::Font FontSet::Open(const std::string& file, int pixelSize, long face) {
    const std::string path = (FontDir() / file).string();
    Font font(TTF_OpenFontIndex(path.c_str(), pixelSize, face));
    if (!font)
        _problems.push_back("cannot open " + path + " face " + std::to_string(face) + ": " + TTF_GetError());
    return font;
}

bool FontSet::Covers(char32_t cp) const {
    // One style is not enough: a character that only one of the two faces has must come from the
    // CJK face.
    if (Provides(_book.get(), cp) && Provides(_bold.get(), cp)) return true;
    return Provides(_cjk.get(), cp);
}

std::string FontSet::Describe() const {
    std::string out = std::string(BOOK_FILE) + " + " + BOLD_FILE;
    if (_cjkFace >= 0) out += std::string(", then ") + CJK_FILE + " face " + std::to_string(_cjkFace);
    return out;
}

int FontSet::BoldWidth(std::u32string_view text) const {
    int width = 0;
    for (char32_t cp : text) {
        // Tries the faces in turn for each character. With a pixel size of 40, a character that
        // neither has adds 40.
        if (Provides(_bold.get(), cp)) {
            width += Advance(_bold.get(), cp);
        } else if (Provides(_cjk.get(), cp)) {
            width += Advance(_cjk.get(), cp);
        } else {
            width += _pixelSize;  // a missing glyph is reported by the coverage check
        }
    }
    return width;
}

}  // namespace content
