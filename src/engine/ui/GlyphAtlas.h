#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/FontEngine.h"

namespace engine {

// Glyph bitmaps of every face and size in use, packed on demand into shared texture pages
// (shelves of rows), so a paragraph draws from one or two textures.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kPad = 1;  // transparent pixels around each glyph's box
    static constexpr int kMaxPages = 16;

    struct Entry {
        TextureId texture = 0;  // 0: nothing to draw
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    static GlyphAtlas& Instance();
    // The glyph's padded box in a page, rasterised now if it is new.
    const Entry& Get(FaceId face, char32_t codepoint);
    // Frees the pages when they have grown past kMaxPages (between frames only).
    void Trim();
    void Clear();
    std::size_t PageCount() const { return pages_.size(); }

private:
    struct Page {
        TextureId texture = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    bool Place(int w, int h, int& page, int& x, int& y);
    void CheckDevice();

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<Page> pages_;
    std::uint64_t deviceGeneration_ = 0;
    std::uint64_t fontGeneration_ = 0;
};

}  // namespace engine
