#pragma once
#include <filesystem>
#include <optional>

#include "engine/ui/Bitmap.h"

namespace engine {

// Decodes image files. Vector files (SVG) are rasterised to fit the asked pixel width and
// height with their aspect kept (0, 0: their own size); other files load at their own size.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // Nothing after one log line naming the file when it is missing or does not decode.
    virtual std::optional<Bitmap> Load(const std::filesystem::path& file, int width = 0, int height = 0) = 0;
    virtual bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file) = 0;
};

}  // namespace engine
