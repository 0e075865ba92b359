/*
 * Declares the engine's SDL_ttf font source, which owns the fonts it opens and names them by id.
 */
#pragma once
#include <SDL2/SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/FontEngine.h"

namespace backend {

// FontEngine over SDL_ttf: one TTF_Font per file, size and synthetic style.
class SdlFontEngine : public engine::FontEngine {
public:
    SdlFontEngine();
    ~SdlFontEngine() override;
    // Not copyable: a copy would close the same fonts and quit SDL_ttf a second time.
    SdlFontEngine(const SdlFontEngine&) = delete;
    SdlFontEngine& operator=(const SdlFontEngine&) = delete;

    bool Ready() const { return ready_; }
    engine::FaceId OpenFace(const std::filesystem::path& file, int index, int pixelSize, bool bold,
                            bool italic) override;
    engine::FaceMetrics Metrics(engine::FaceId face) override;
    bool HasGlyph(engine::FaceId face, char32_t codepoint) override;
    bool Glyph(engine::FaceId face, char32_t codepoint, engine::GlyphMetrics& out) override;
    int Kerning(engine::FaceId face, char32_t previous, char32_t codepoint) override;
    bool Rasterize(engine::FaceId face, char32_t codepoint, int pad, engine::Bitmap& out) override;

private:
    // Null for an id that was not handed out, which each caller has to check.
    TTF_Font* Get(engine::FaceId face) const;

    bool ready_ = false;
    std::vector<TTF_Font*> faces_;  // id - 1
    // File, index, pixel size, bold, italic; the value is 0 for a request that failed.
    std::map<std::tuple<std::string, int, int, bool, bool>, engine::FaceId> byKey_;
    // Paths that would not open, whatever the size or style asked for.
    std::set<std::string> failed_;
};

}  // namespace backend
