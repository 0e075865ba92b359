#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontEngine.h"

namespace engine {

enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldAndItalic };

// A font family: a regular file and, when they exist beside it, its bold, italic and
// bold-italic files ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf" or
// "-Italic", "DejaVuSans-BoldOblique.ttf" or "-BoldItalic"); a style without its own file
// is synthesised. Glyphs the family lacks are taken from its fallbacks (the defaults
// unless set), so CJK text in a Latin font draws, not boxes.
//   auto body = engine::Font::Load("Fonts/DejaVuSans");   // .ttf, then .otf
class Font {
public:
    // Nothing (after one log line naming it, once per path) when the file is missing.
    // `faceIndex` picks a face of a collection (.ttc).
    static std::shared_ptr<Font> Load(std::string_view path, int faceIndex = 0);
    static std::shared_ptr<Font> FromFile(const std::filesystem::path& regular, std::string name = {},
                                          int faceIndex = 0);
    // "Fonts/DejaVuSans" (else the system's DejaVu Sans), loaded once.
    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);
    // "Fonts/NotoSansCJK-Regular" face 0 (else the system's Droid Sans Fallback), unless set.
    static const std::vector<std::shared_ptr<Font>>& DefaultFallbacks();
    static void SetDefaultFallbacks(std::vector<std::shared_ptr<Font>> fonts);
    static void ClearCache();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return files_[0]; }
    int faceIndex() const { return faceIndex_; }
    bool HasOwnFace(FontStyle style) const { return !files_[static_cast<int>(style)].empty(); }

    // Sizes (style and pixel size) whose metrics are kept; the least recently used goes
    // first, since best fit and scaled text can ask for any number of sizes.
    static constexpr std::size_t kMaxSizes = 64;
    std::size_t CachedSizeCount() const { return sizes_.size(); }

    void SetFallbacks(std::vector<std::shared_ptr<Font>> fonts);
    // This font's fallbacks: its own when set, else the defaults (never itself).
    std::vector<std::shared_ptr<Font>> Fallbacks() const;

    // The face for a style and pixel size (0 when the file cannot be opened).
    FaceId Face(FontStyle style, int pixelSize);
    bool HasGlyph(char32_t codepoint);
    // Glyph metrics at a style and size, cached; nullptr when the face is missing.
    const GlyphMetrics* Glyph(FontStyle style, int pixelSize, char32_t codepoint);
    FaceMetrics Metrics(FontStyle style, int pixelSize);
    int Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t codepoint);

private:
    Font() = default;
    struct SizeCache {
        FaceId face = 0;
        FaceMetrics metrics{};
        std::unordered_map<char32_t, GlyphMetrics> glyphs;
        std::unordered_map<std::uint64_t, int> kerning;
        std::uint64_t lastUse = 0;
    };
    SizeCache* Cache(FontStyle style, int pixelSize);
    void CheckGeneration();

    std::string name_;
    std::filesystem::path files_[4];
    int faceIndex_ = 0;
    bool hasOwnFallbacks_ = false;
    std::vector<std::shared_ptr<Font>> fallbacks_;
    std::map<std::pair<int, int>, SizeCache> sizes_;
    std::unordered_map<char32_t, bool> hasGlyph_;
    std::uint64_t fontGeneration_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
