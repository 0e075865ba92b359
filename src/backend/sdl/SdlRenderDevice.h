#pragma once
#include <SDL2/SDL.h>

#include <unordered_map>
#include <vector>

#include "engine/ui/RenderDevice.h"

namespace backend {

// RenderDevice over an SDL_Renderer (a window's, or a software one on a surface). Draws
// each command with SDL_RenderGeometry under its clip rect; canvas-to-pixel mapping is
// the canvas transform's, nowhere else.
class SdlRenderDevice : public engine::RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    engine::TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) override;
    void UpdateTexture(engine::TextureId texture, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override;
    void DestroyTexture(engine::TextureId texture) override;
    void Clear(engine::Color background, engine::Color letterbox) override;
    void Draw(const engine::DrawList& list) override;
    bool ReadPixels(engine::Bitmap& out) override;
    void SetCanvasTransform(const engine::CanvasTransform& transform) override { transform_ = transform; }
    const engine::CanvasTransform& GetCanvasTransform() const override { return transform_; }

    std::size_t TextureCount() const { return textures_.size(); }

private:
    // One quad of six indices as a rect copy or fill; false when it is not an upright rect.
    bool DrawRect(const int* quadIndices, SDL_Texture* texture, int textureWidth, int textureHeight);
    void SetMod(SDL_Texture* texture, SDL_Color colour);

    SDL_Renderer* renderer_;
    Uint32 format_ = SDL_PIXELFORMAT_RGBA32;
    std::unordered_map<engine::TextureId, SDL_Texture*> textures_;
    engine::TextureId nextId_ = 1;
    engine::CanvasTransform transform_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> batch_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace backend
