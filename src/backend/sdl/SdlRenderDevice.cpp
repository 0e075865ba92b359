#include "backend/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace backend {
namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    // Upload in the renderer's own format, so drawing never converts per pixel.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 f = info.texture_formats[i];
            if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_ABGR8888) {
                format_ = f;
                break;
            }
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex);
}

engine::TextureId SdlRenderDevice::CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
        engine::Log::Info("Texture could not be created (" + std::to_string(width) + "x" + std::to_string(height) +
                          "): " + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const engine::TextureId id = nextId_++;
    textures_.emplace(id, tex);
    if (rgba) UpdateTexture(id, 0, 0, width, height, rgba);
    return id;
}

void SdlRenderDevice::UpdateTexture(engine::TextureId texture, int x, int y, int width, int height,
                                    const std::uint8_t* rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || !rgba || width <= 0 || height <= 0) return;
    const SDL_Rect r{x, y, width, height};
    const void* pixels = rgba;
    if (format_ != SDL_PIXELFORMAT_RGBA32) {
        scratch_.resize(static_cast<std::size_t>(width) * height * 4);
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, format_, scratch_.data(), width * 4);
        pixels = scratch_.data();
    }
    SDL_UpdateTexture(it->second, &r, pixels, width * 4);
}

void SdlRenderDevice::DestroyTexture(engine::TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

void SdlRenderDevice::Clear(engine::Color background, engine::Color letterbox) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(letterbox.r), Byte(letterbox.g), Byte(letterbox.b), 255);
    SDL_RenderClear(renderer_);
    const engine::Rect canvas{0, 0, (transform_.pixelWidth - 2 * transform_.offset.x) / transform_.scale,
                              (transform_.pixelHeight - 2 * transform_.offset.y) / transform_.scale};
    const engine::Rect px = transform_.ToPixelRect(canvas);
    const SDL_FRect r{px.x, px.y, px.width, px.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::Draw(const engine::DrawList& list) {
    const auto& verts = list.Vertices();
    const auto& idx = list.Indices();
    vertices_.resize(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const engine::Vertex& v = verts[i];
        const engine::Vec2 p = transform_.ToPixels(v.position);
        vertices_[i] = SDL_Vertex{{p.x, p.y}, {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                                  {v.uv.x, v.uv.y}};
    }
    indices_.assign(idx.begin(), idx.end());
    for (const engine::DrawCommand& c : list.Commands()) {
        if (c.indexCount == 0) continue;
        if (c.clipped) {
            const engine::Rect px = transform_.ToPixelRect(c.clip);
            const int x0 = static_cast<int>(std::floor(px.x)), y0 = static_cast<int>(std::floor(px.y));
            const int x1 = static_cast<int>(std::ceil(px.x + px.width - 0.01f));
            const int y1 = static_cast<int>(std::ceil(px.y + px.height - 0.01f));
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_Texture* tex = nullptr;
        if (c.texture) {
            auto it = textures_.find(c.texture);
            if (it == textures_.end()) continue;
            tex = it->second;
        }
        SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data() + c.firstIndex, static_cast<int>(c.indexCount));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderDevice::ReadPixels(engine::Bitmap& out) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        engine::Log::Info(std::string("Reading the frame failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace backend
