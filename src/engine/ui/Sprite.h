#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec2.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/DrawList.h"

namespace engine {

// Nine-slice borders in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

// A picture to draw: an SVG file (rasterised at the size it is drawn, a few sizes cached),
// a PNG file, or pixels made at run time. Loaded by resource path and shared:
//   auto coin = engine::Sprite::Load("Sprites/Items/coin");   // .svg, then .png
// Nine-slice borders come from a file next to the picture with the same name and .json,
// {"border": [left, top, right, bottom]} (the sprite list's order), or from SetBorder.
class Sprite {
public:
    struct Texture {
        TextureId id = 0;
        int width = 0, height = 0;  // pixels of the raster
    };

    // Nothing (after one log line naming it, once per path) when missing or undecodable.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& file, std::string name = {});
    static std::shared_ptr<Sprite> FromBitmap(Bitmap bitmap, std::string name);
    // Forgets the shared sprites loaded by path (tests; a new resource root).
    static void ClearCache();

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

    // The file name without folder and extension ("coin"), or the name given.
    const std::string& name() const { return name_; }
    // Own size in sprite pixels (an SVG's document size).
    Vec2 size() const { return size_; }
    bool scalable() const { return scalable_; }
    const SpriteBorder& border() const { return border_; }
    void SetBorder(const SpriteBorder& border) { border_ = border; }

    // A texture for drawing about `pixelWidth` x `pixelHeight` pixels: an SVG is rasterised
    // at that size (kept while later requests stay within a few percent, several sizes
    // cached), a bitmap has one texture; a size asked for again and again gets its own
    // raster. Nothing without a render device or on failure. The pointer holds until the
    // next request.
    const Texture* TextureFor(int pixelWidth, int pixelHeight);
    // How many rasters are cached now (for tests and the gallery's notes).
    std::size_t CachedRasters() const { return rasters_.size(); }

private:
    struct Raster {
        Texture texture;
        int askedWidth = 0, askedHeight = 0;
        std::uint64_t lastUse = 0;
    };
    // Sizes served by a near raster, and how often.
    struct Request {
        int width = 0, height = 0, count = 0;
        std::uint64_t lastUse = 0;
    };
    Sprite() = default;
    bool Init();
    // Counts a request served by a near raster; true once the size has been asked often.
    bool Settled(int pixelWidth, int pixelHeight);
    void ForgetTextures();

    std::string name_;
    std::filesystem::path file_;
    bool scalable_ = false;
    bool broken_ = false;
    Vec2 size_{};
    SpriteBorder border_{};
    std::optional<Bitmap> pixels_;  // runtime sprites, and files until their texture exists
    std::vector<Raster> rasters_;
    std::vector<Request> requests_;
    std::uint64_t deviceGeneration_ = 0;
    std::uint64_t useCounter_ = 0;
};

}  // namespace engine
