/*
 * Turns font files into sized faces of the FontEngine and caches what the engine answers. A shared
 * registry holds fonts loaded by path, the default font and the default fallbacks, and remembers
 * failed searches until ClearCache. A Font holds just file paths at first; Cache opens a face when
 * a style and size are first asked for, and the glyph, metrics and kerning lookups go through it.
 * A change of UiSystem's font generation empties a font's caches at its next lookup.
 */
#include "engine/ui/Font.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The two tried flags tell "not looked for yet" from "looked for and not found", so a missing font
// is searched for and logged once, not at each call.
struct Registry {
    std::map<std::string, std::shared_ptr<Font>, std::less<>> byPath;
    std::shared_ptr<Font> defaultFont;
    bool defaultTried = false;
    std::vector<std::shared_ptr<Font>> fallbacks;
    bool fallbacksTried = false;
};
Registry& R() {
    static Registry r;
    return r;
}

fs::path Sibling(const fs::path& regular, std::initializer_list<const char*> suffixes) {
    std::string stem = regular.stem().string();
    for (const char* strip : {"-Regular", "-Book", "-Roman"}) {
        const std::string s(strip);
        // The stem must be longer than the suffix, so that a file named just "-Bold" plus its
        // extension can't result. "NotoSans-Regular" with "-Bold" leads to "NotoSans-Bold" in the
        // same folder, with the same extension.
        if (stem.size() > s.size() && stem.compare(stem.size() - s.size(), s.size(), s) == 0) {
            stem.resize(stem.size() - s.size());
            break;
        }
    }
    std::error_code ec;
    for (const char* suffix : suffixes) {
        fs::path candidate = regular.parent_path() / (stem + suffix + regular.extension().string());
        // The first suffix that exists wins. The error_code form reports a failed lookup as false
        // instead of throwing.
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    // An empty path means the family has no such file; Cache tests for it.
    return {};
}

// The resource, else the same family from the system's fonts (before fonts are vendored).
std::shared_ptr<Font> ResourceOrSystem(std::string_view path, const fs::path& system) {
    if (auto file = Resources::Find(path, {".ttf", ".otf", ".ttc"})) return Font::FromFile(*file);
    std::error_code ec;
    if (fs::is_regular_file(system, ec)) {
        Log::Info("Font " + std::string(path) + " is not in the resources; using " + system.string());
        return Font::FromFile(system);
    }
    Log::Info("Font not found: " + std::string(path));
    return nullptr;
}

}  // namespace

std::shared_ptr<Font> Font::Load(std::string_view path, int faceIndex) {
    auto& r = R();
    // The face index is part of the key, so two faces of one collection file get separate Font
    // objects.
    const std::string key = std::string(path) + "#" + std::to_string(faceIndex);
    if (auto it = r.byPath.find(key); it != r.byPath.end()) return it->second;
    std::shared_ptr<Font> font;
    if (auto file = Resources::Find(path, {".ttf", ".otf", ".ttc"}))
        font = FromFile(*file, {}, faceIndex);
    else
        Log::Info("Font not found: " + std::string(path));
    // A null is stored for a missing font too: later loads return it without another search or log
    // line.
    r.byPath.emplace(key, font);
    return font;
}

std::shared_ptr<Font> Font::FromFile(const fs::path& regular, std::string name, int faceIndex) {
    std::shared_ptr<Font> f(new Font());
    f->name_ = name.empty() ? regular.stem().string() : std::move(name);
    f->faceIndex_ = std::max(0, faceIndex);
    // Records paths without opening them, so a bad file shows only when Cache asks for a face.
    // Cache indexes this array by the value of FontStyle, so the slots must keep the order of that
    // enum.
    f->files_[0] = regular;
    f->files_[1] = Sibling(regular, {"-Bold"});
    f->files_[2] = Sibling(regular, {"-Oblique", "-Italic"});
    f->files_[3] = Sibling(regular, {"-BoldOblique", "-BoldItalic"});
    return f;
}

std::shared_ptr<Font> Font::Default() {
    auto& r = R();
    if (!r.defaultFont && !r.defaultTried) {
        r.defaultTried = true;
        r.defaultFont =
            ResourceOrSystem("Fonts/DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }
    return r.defaultFont;
}

void Font::SetDefault(std::shared_ptr<Font> font) {
    R().defaultFont = std::move(font);
    // Counts as tried even for a null font, so Default then returns null and doesn't search.
    R().defaultTried = true;
}

const std::vector<std::shared_ptr<Font>>& Font::DefaultFallbacks() {
    auto& r = R();
    if (!r.fallbacksTried) {
        r.fallbacksTried = true;
        if (auto f = ResourceOrSystem("Fonts/NotoSansCJK-Regular",
                                      "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"))
            r.fallbacks.push_back(f);
    }
    return r.fallbacks;
}

void Font::SetDefaultFallbacks(std::vector<std::shared_ptr<Font>> fonts) {
    R().fallbacks = std::move(fonts);
    R().fallbacksTried = true;
}

void Font::ClearCache() {
    auto& r = R();
    // Fonts that callers still hold live on through their shared_ptr; a later Load makes a new
    // object.
    r.byPath.clear();
    r.defaultFont.reset();
    r.defaultTried = false;
    r.fallbacks.clear();
    r.fallbacksTried = false;
}

void Font::SetFallbacks(std::vector<std::shared_ptr<Font>> fonts) {
    fallbacks_ = std::move(fonts);
    // An empty list is a choice as well: the font then has no fallbacks, not the default ones.
    hasOwnFallbacks_ = true;
}

std::vector<std::shared_ptr<Font>> Font::Fallbacks() const {
    std::vector<std::shared_ptr<Font>> out;
    // The font itself is left out, as it may be in the default list and would be tried twice.
    for (const auto& f : hasOwnFallbacks_ ? fallbacks_ : DefaultFallbacks())
        if (f && f.get() != this) out.push_back(f);
    return out;
}

// Has to run before sizes_ or hasGlyph_ is read, or face ids from an earlier generation would be
// used. It also ends the life of pointers that Glyph returned.
void Font::CheckGeneration() {
    if (fontGeneration_ == UiSystem::FontGeneration()) return;
    sizes_.clear();
    hasGlyph_.clear();
    fontGeneration_ = UiSystem::FontGeneration();
}

Font::SizeCache* Font::Cache(FontStyle style, int pixelSize) {
    CheckGeneration();
    FontEngine* engine = UiSystem::Fonts();
    if (!engine) return nullptr;
    // Clamped before the key is made, so sizes 1000 and 1200 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const auto key = std::make_pair(static_cast<int>(style), pixelSize);
    auto it = sizes_.find(key);
    if (it == sizes_.end()) {
        if (sizes_.size() >= kMaxSizes) {
            // The face id stays valid in the engine: a size asked for again gets it back.
            auto oldest = sizes_.begin();
            for (auto i = sizes_.begin(); i != sizes_.end(); ++i)
                if (i->second.lastUse < oldest->second.lastUse) oldest = i;
            // The least recently used size goes, along with its glyph and kerning maps. A pointer
            // from Glyph must therefore not be kept across lookups of other sizes.
            sizes_.erase(oldest);
        }
        SizeCache c;
        const int s = static_cast<int>(style);
        // A file made for the style is opened without extra flags. Bold italic without its own
        // file takes the real bold one and asks the engine only for the slant. Otherwise the
        // regular file is opened with the flags the style needs.
        const bool own = !files_[s].empty();
        const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
        const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
        if (own) {
            c.face = engine->OpenFace(files_[s], faceIndex_, pixelSize, false, false);
        } else if (style == FontStyle::BoldAndItalic && !files_[1].empty()) {
            c.face = engine->OpenFace(files_[1], faceIndex_, pixelSize, false, true);
        } else {
            c.face = engine->OpenFace(files_[0], faceIndex_, pixelSize, bold, italic);
        }
        if (c.face) c.metrics = engine->Metrics(c.face);
        it = sizes_.emplace(key, std::move(c)).first;
    }
    // A running count of uses, not a time: the smallest value marks the entry unused for longest.
    it->second.lastUse = ++uses_;
    // A face that failed to open stays cached as 0, so it isn't tried again at each call, only
    // after it is dropped.
    return it->second.face ? &it->second : nullptr;
}

FaceId Font::Face(FontStyle style, int pixelSize) {
    SizeCache* c = Cache(style, pixelSize);
    return c ? c->face : 0;
}

bool Font::HasGlyph(char32_t codepoint) {
    CheckGeneration();
    if (auto it = hasGlyph_.find(codepoint); it != hasGlyph_.end()) return it->second;
    // Asked of the normal style at one fixed size; the answer then stands for all styles and sizes
    // of the font.
    SizeCache* c = Cache(FontStyle::Normal, 32);
    const bool has = c && UiSystem::Fonts()->HasGlyph(c->face, codepoint);
    hasGlyph_.emplace(codepoint, has);
    return has;
}

const GlyphMetrics* Font::Glyph(FontStyle style, int pixelSize, char32_t codepoint) {
    SizeCache* c = Cache(style, pixelSize);
    if (!c) return nullptr;
    auto it = c->glyphs.find(codepoint);
    if (it == c->glyphs.end()) {
        GlyphMetrics m;
        // A failed glyph is stored with empty metrics, so the engine isn't asked again. Callers
        // get null only when there is no face.
        if (!UiSystem::Fonts()->Glyph(c->face, codepoint, m)) m = {};
        it = c->glyphs.emplace(codepoint, m).first;
    }
    return &it->second;
}

FaceMetrics Font::Metrics(FontStyle style, int pixelSize) {
    SizeCache* c = Cache(style, pixelSize);
    return c ? c->metrics : FaceMetrics{};
}

int Font::Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t codepoint) {
    SizeCache* c = Cache(style, pixelSize);
    if (!c) return 0;
    // The previous character fills the high 32 bits, which keeps the pairs "AV" and "VA" apart:
    // "AV" gives 0x0000004100000056.
    const std::uint64_t key = (std::uint64_t{previous} << 32) | codepoint;
    auto it = c->kerning.find(key);
    if (it == c->kerning.end())
        it = c->kerning.emplace(key, UiSystem::Fonts()->Kerning(c->face, previous, codepoint)).first;
    return it->second;
}

}  // namespace engine
