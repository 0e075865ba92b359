/*
 * Opens fonts through SDL_ttf and answers by face id for metrics, kerning and glyph bitmaps.
 * OpenFace turns a file, index, size and style into an id; the queries go through Get, which marks
 * the face as used and opens its font again if it was closed. Ids stay valid for the engine's
 * life, because entries are never removed from faces_ and only their fonts close. An id of 0 means
 * no face.
 */
#include "backend/sdl/SdlFontEngine.h"

#include <algorithm>

#include "engine/Log.h"

namespace backend {

SdlFontEngine::SdlFontEngine() {
    ready_ = TTF_Init() == 0;  // counted: each engine pairs it with its TTF_Quit
    if (!ready_) engine::Log::Info(std::string("Fonts unavailable: ") + TTF_GetError());
}

SdlFontEngine::~SdlFontEngine() {
    for (Face& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
    if (ready_) TTF_Quit();
}

TTF_Font* SdlFontEngine::Open(const Key& key) {
    const auto& [file, index, pixelSize, bold, italic] = key;
    // An index of -1 opens the same font as 0 but keeps its own key and id.
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, std::max(0, index));
    if (!f) return nullptr;
    int style = TTF_STYLE_NORMAL;
    if (bold) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, style);
    TTF_SetFontKerning(f, 1);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The new font is not yet stored in a Face, so CloseOldest cannot pick it. A 25th open font
    // makes open_ 25, and one close brings it back to 24.
    if (++open_ > kMaxOpen) CloseOldest();
    return f;
}

void SdlFontEngine::CloseOldest() {
    Face* oldest = nullptr;
    for (Face& f : faces_)
        if (f.font && (!oldest || f.lastUse < oldest->lastUse)) oldest = &f;
    if (!oldest) return;
    TTF_CloseFont(oldest->font);
    oldest->font = nullptr;
    --open_;
}

// The pointer holds only until another face is opened, which may close this one. A failed
// reopening gives null and is tried again on the next call.
TTF_Font* SdlFontEngine::Get(engine::FaceId face) {
    if (face <= 0 || static_cast<std::size_t>(face) > faces_.size()) return nullptr;
    Face& f = faces_[static_cast<std::size_t>(face) - 1];
    f.lastUse = ++uses_;  // before opening, so that this face is not the one closed
    if (!f.font) f.font = Open(f.key);
    return f.font;
}

engine::FaceId SdlFontEngine::OpenFace(const std::filesystem::path& file, int index, int pixelSize, bool bold,
                                       bool italic) {
    if (!ready_ || pixelSize <= 0) return 0;
    Key key = std::make_tuple(file.string(), index, pixelSize, bold, italic);
    if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
    engine::FaceId id = 0;
    if (!failed_.count(file.string())) {
        TTF_Font* f = Open(key);
        if (!f) {
            // Once per file: a missing or corrupt font would otherwise log every frame.
            failed_.insert(file.string());
            engine::Log::Info("Font could not be opened: " + file.string() + " (" + TTF_GetError() + ")");
        } else {
            faces_.push_back(Face{key, f, ++uses_});
            id = static_cast<engine::FaceId>(faces_.size());
        }
    }
    // A 0 is kept too, so a failed request is answered from the map next time; failed_ extends
    // that to the file's other sizes and styles.
    byKey_.emplace(std::move(key), id);
    return id;
}

engine::FaceMetrics SdlFontEngine::Metrics(engine::FaceId face) {
    TTF_Font* f = Get(face);
    if (!f) return {};
    return {TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

bool SdlFontEngine::HasGlyph(engine::FaceId face, char32_t codepoint) {
    TTF_Font* f = Get(face);
    return f && TTF_GlyphIsProvided32(f, codepoint) != 0;
}

bool SdlFontEngine::Glyph(engine::FaceId face, char32_t codepoint, engine::GlyphMetrics& out) {
    TTF_Font* f = Get(face);
    if (!f) return false;
    return TTF_GlyphMetrics32(f, codepoint, &out.minX, &out.maxX, &out.minY, &out.maxY, &out.advance) == 0;
}

int SdlFontEngine::Kerning(engine::FaceId face, char32_t previous, char32_t codepoint) {
    TTF_Font* f = Get(face);
    return f ? TTF_GetFontKerningSizeGlyphs32(f, previous, codepoint) : 0;
}

// Returns false for a glyph without ink, such as a space, and leaves out untouched. Calling Glyph
// keeps f valid: the face is already open, so Get opens nothing.
bool SdlFontEngine::Rasterize(engine::FaceId face, char32_t codepoint, int pad, engine::Bitmap& out) {
    TTF_Font* f = Get(face);
    engine::GlyphMetrics m;
    if (!f || !Glyph(face, codepoint, m) || m.maxX <= m.minX || m.maxY <= m.minY) return false;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return false;
    // SDL_ttf puts the pen at column -min(minX, 0) and the baseline at row
    // max(ascent, maxY): the surface starts at the ascent line, or higher for a glyph
    // that rises above it.
    const int penColumn = -std::min(m.minX, 0);
    const int baselineRow = std::max(TTF_FontAscent(f), m.maxY);
    out.width = m.maxX - m.minX + 2 * pad;
    out.height = m.maxY - m.minY + 2 * pad;
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    SDL_LockSurface(s);
    const auto* pixels = static_cast<const Uint8*>(s->pixels);
    for (int oy = 0; oy < out.height; ++oy) {
        // With baselineRow 20, maxY 12 and pad 1, output row 0 reads surface row 7 and row 1 reads
        // row 8, the glyph's top. Rows outside the surface stay transparent.
        const int row = baselineRow - (m.maxY + pad - oy);
        if (row < 0 || row >= s->h) continue;
        for (int ox = 0; ox < out.width; ++ox) {
            // With minX -2 and pad 1, column 0 maps to -1 and is skipped, and column 1 maps to 0.
            const int col = penColumn + m.minX - pad + ox;
            if (col < 0 || col >= s->w) continue;
            const Uint8 a = pixels[row * s->pitch + col * 4 + 3];
            std::uint8_t* p = out.Pixel(ox, oy);
            p[0] = p[1] = p[2] = 255;
            p[3] = a;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace backend
