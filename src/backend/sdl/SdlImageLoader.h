#pragma once
#include "engine/ui/ImageLoader.h"

namespace backend {

// ImageLoader over SDL_image: PNG (and what else it decodes) and SVG, which its built-in
// rasteriser draws at the asked size.
class SdlImageLoader : public engine::ImageLoader {
public:
    SdlImageLoader();
    ~SdlImageLoader() override;
    SdlImageLoader(const SdlImageLoader&) = delete;
    SdlImageLoader& operator=(const SdlImageLoader&) = delete;

    std::optional<engine::Bitmap> Load(const std::filesystem::path& file, int width = 0,
                                       int height = 0) override;
    bool SavePng(const engine::Bitmap& bitmap, const std::filesystem::path& file) override;
};

}  // namespace backend
