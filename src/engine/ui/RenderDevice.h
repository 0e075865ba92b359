#pragma once
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/CanvasTransform.h"
#include "engine/ui/DrawList.h"

namespace engine {

// What the UI needs of a renderer: textures from RGBA, one draw list a frame, pixels back.
// The SDL backend implements it over SDL_Renderer, on a window or an offscreen surface.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // 0 after a log line when the texture cannot be made. `smooth`: linear filtering.
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) = 0;
    // A texture of transparent pixels, to be filled in by updates (a glyph atlas page).
    virtual TextureId CreateClearTexture(int width, int height, bool smooth) {
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * height * 4, 0);
        return CreateTexture(width, height, clear.data(), smooth);
    }
    // Replaces a sub-rectangle (x, y from the top-left) of a texture.
    virtual void UpdateTexture(TextureId texture, int x, int y, int width, int height,
                               const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    // Clears the target; `letterbox` colours what lies outside the canvas.
    virtual void Clear(Color background, Color letterbox) = 0;
    virtual void Draw(const DrawList& list) = 0;
    // The target as it is now (after Draw), straight RGBA.
    virtual bool ReadPixels(Bitmap& out) = 0;
    // Draws `list` on a target of its own, transform.pixelWidth x pixelHeight, cleared to
    // the opaque `backdrop` (or transparent without one), and gives its pixels as straight
    // RGBA; the frame's target, transform and pending clear are left as they were. False,
    // with nothing drawn, when the device cannot draw offscreen.
    virtual bool DrawOffscreen(const DrawList& /*list*/, const CanvasTransform& /*transform*/,
                               const Color* /*backdrop*/, Bitmap& /*out*/) {
        return false;
    }

    virtual void SetCanvasTransform(const CanvasTransform& transform) = 0;
    virtual const CanvasTransform& GetCanvasTransform() const = 0;
};

}  // namespace engine
