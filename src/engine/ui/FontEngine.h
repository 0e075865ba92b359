#pragma once
#include <filesystem>

#include "engine/ui/Bitmap.h"

namespace engine {

using FaceId = int;  // 0: no face

struct FaceMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below it (negative)
    int lineSkip = 0;  // baseline to baseline
};

// A glyph's box relative to the pen on the baseline (y up) and its advance, in pixels.
struct GlyphMetrics {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
};

// What text needs of a font library: faces at a pixel size, metrics, and glyph bitmaps.
// The SDL backend implements it over SDL_ttf.
class FontEngine {
public:
    virtual ~FontEngine() = default;
    // Face `index` of the file (a collection holds several) at a pixel size, with synthetic
    // bold or italic when asked; the same arguments give the same id, valid for the engine's
    // life (it may close faces not used lately and reopen them when asked). 0 after one log
    // line naming the file when it cannot open.
    virtual FaceId OpenFace(const std::filesystem::path& file, int index, int pixelSize, bool bold,
                            bool italic) = 0;
    virtual FaceMetrics Metrics(FaceId face) = 0;
    virtual bool HasGlyph(FaceId face, char32_t codepoint) = 0;
    virtual bool Glyph(FaceId face, char32_t codepoint, GlyphMetrics& out) = 0;
    virtual int Kerning(FaceId face, char32_t previous, char32_t codepoint) = 0;
    // White pixels with coverage in alpha, covering the glyph's box grown by `pad` pixels on
    // every side: column 0 is minX - pad, row 0 is maxY + pad. False for an empty glyph.
    virtual bool Rasterize(FaceId face, char32_t codepoint, int pad, Bitmap& out) = 0;
};

}  // namespace engine
