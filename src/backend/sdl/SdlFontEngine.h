#pragma once
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/FontEngine.h"

namespace backend {

// FontEngine over SDL_ttf: one TTF_Font per file, size and synthetic style. A face holds
// megabytes (a CJK collection about 2.4 MB a size), so at most kMaxOpen stay open: the least
// recently used closes, and its id opens it again when it is asked for.
class SdlFontEngine : public engine::FontEngine {
public:
    static constexpr std::size_t kMaxOpen = 24;

    SdlFontEngine();
    ~SdlFontEngine() override;
    // Not copyable: a copy would close the same fonts and quit SDL_ttf a second time.
    SdlFontEngine(const SdlFontEngine&) = delete;
    SdlFontEngine& operator=(const SdlFontEngine&) = delete;

    bool Ready() const { return ready_; }
    std::size_t OpenCount() const { return open_; }
    engine::FaceId OpenFace(const std::filesystem::path& file, int index, int pixelSize, bool bold,
                            bool italic) override;
    engine::FaceMetrics Metrics(engine::FaceId face) override;
    bool HasGlyph(engine::FaceId face, char32_t codepoint) override;
    bool Glyph(engine::FaceId face, char32_t codepoint, engine::GlyphMetrics& out) override;
    int Kerning(engine::FaceId face, char32_t previous, char32_t codepoint) override;
    bool Rasterize(engine::FaceId face, char32_t codepoint, int pad, engine::Bitmap& out) override;

private:
    using Key = std::tuple<std::string, int, int, bool, bool>;  // file, index, size, bold, italic
    struct Face {
        Key key;
        TTF_Font* font = nullptr;  // null while closed
        std::uint64_t lastUse = 0;
    };
    TTF_Font* Get(engine::FaceId face);
    TTF_Font* Open(const Key& key);
    void CloseOldest();

    bool ready_ = false;
    std::vector<Face> faces_;  // id - 1
    std::map<Key, engine::FaceId> byKey_;
    std::set<std::string> failed_;
    std::size_t open_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace backend
