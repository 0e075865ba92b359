#pragma once
#include <cstdint>

#include "engine/ui/CanvasTransform.h"

namespace engine {

class FontEngine;
class ImageLoader;
class RenderDevice;

// The platform services the UI draws with, set by the backend when it starts (tests set
// their own). Changing the device or the font engine bumps its generation, so caches of
// textures or faces made with the previous one forget them (never free them elsewhere).
class UiSystem {
public:
    static FontEngine* Fonts() { return fonts_; }
    static ImageLoader* Images() { return images_; }
    static RenderDevice* Device() { return device_; }
    static void SetFonts(FontEngine* fonts);
    static void SetImages(ImageLoader* images);
    static void SetDevice(RenderDevice* device);
    static std::uint64_t DeviceGeneration() { return deviceGeneration_; }
    static std::uint64_t FontGeneration() { return fontGeneration_; }

    // Canvas units to target pixels; text and SVG sprites rasterise at this density.
    static const CanvasTransform& Transform() { return transform_; }
    static void SetTransform(const CanvasTransform& transform) { transform_ = transform; }
    static float PixelScale() { return transform_.scale > 0 ? transform_.scale : 1.0f; }

private:
    static inline FontEngine* fonts_ = nullptr;
    static inline ImageLoader* images_ = nullptr;
    static inline RenderDevice* device_ = nullptr;
    static inline std::uint64_t deviceGeneration_ = 1;
    static inline std::uint64_t fontGeneration_ = 1;
    static inline CanvasTransform transform_{};
};

}  // namespace engine
