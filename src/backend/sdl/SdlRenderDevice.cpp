#include "backend/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace backend {
namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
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

engine::TextureId SdlRenderDevice::CreateTexture(int width, int height, const std::uint8_t* rgba,
                                                 bool smooth) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
        engine::Log::Info("Texture could not be created (" + std::to_string(width) + "x" +
                          std::to_string(height) + "): " + SDL_GetError());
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
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, format_, scratch_.data(),
                          width * 4);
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
    if (transform_.offset.x > 0 || transform_.offset.y > 0) {
        SDL_SetRenderDrawColor(renderer_, Byte(letterbox.r), Byte(letterbox.g), Byte(letterbox.b), 255);
        SDL_RenderClear(renderer_);
    }
    const engine::Rect canvas{0, 0, (transform_.pixelWidth - 2 * transform_.offset.x) / transform_.scale,
                              (transform_.pixelHeight - 2 * transform_.offset.y) / transform_.scale};
    const engine::Rect px = transform_.ToPixelRect(canvas);
    const SDL_FRect r{px.x, px.y, px.width, px.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::SetMod(SDL_Texture* tex, SDL_Color c) {
    // Changing a texture's modulation makes the software renderer rebuild its blitter, so
    // it is set only when it differs from what the texture has.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    if (r != c.r || g != c.g || b != c.b) SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    if (a != c.a) SDL_SetTextureAlphaMod(tex, c.a);
}

bool SdlRenderDevice::DrawRect(const int* q, SDL_Texture* tex, int texW, int texH) {
    const int a = q[0];
    if (q[1] != a + 1 || q[2] != a + 2 || q[3] != a || q[4] != a + 2 || q[5] != a + 3) return false;
    if (static_cast<std::size_t>(a) + 3 >= vertices_.size()) return false;
    // Corners as AddQuad makes them: lower-left, upper-left, upper-right, lower-right.
    const SDL_Vertex& ll = vertices_[a];
    const SDL_Vertex& ul = vertices_[a + 1];
    const SDL_Vertex& ur = vertices_[a + 2];
    const SDL_Vertex& lr = vertices_[a + 3];
    auto same = [](const SDL_Color& x, const SDL_Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    if (ll.position.x != ul.position.x || ur.position.x != lr.position.x || ul.position.y != ur.position.y ||
        ll.position.y != lr.position.y || !(ur.position.x > ul.position.x) ||
        !(ll.position.y > ul.position.y))
        return false;
    if (!same(ll.color, ul.color) || !same(ll.color, ur.color) || !same(ll.color, lr.color)) return false;
    const SDL_FRect dst{ul.position.x, ul.position.y, ur.position.x - ul.position.x,
                        ll.position.y - ul.position.y};
    const SDL_Color c = ll.color;
    if (!tex) {
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    const float u0 = ul.tex_coord.x, v0 = ul.tex_coord.y, u1 = lr.tex_coord.x, v1 = lr.tex_coord.y;
    if (ll.tex_coord.x != u0 || ur.tex_coord.x != u1 || ur.tex_coord.y != v0 || ll.tex_coord.y != v1 ||
        !(u1 > u0) || !(v1 > v0))
        return false;  // mirrored or sheared: the triangles handle it
    const int sx = static_cast<int>(std::lround(u0 * static_cast<float>(texW)));
    const int sy = static_cast<int>(std::lround(v0 * static_cast<float>(texH)));
    const SDL_Rect src{sx, sy, static_cast<int>(std::lround(u1 * static_cast<float>(texW))) - sx,
                       static_cast<int>(std::lround(v1 * static_cast<float>(texH))) - sy};
    if (src.w <= 0 || src.h <= 0) return false;
    SetMod(tex, c);
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
    return true;
}

void SdlRenderDevice::Draw(const engine::DrawList& list) {
    const auto& verts = list.Vertices();
    const auto& idx = list.Indices();
    vertices_.resize(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const engine::Vertex& v = verts[i];
        const engine::Vec2 p = transform_.ToPixels(v.position);
        vertices_[i] = SDL_Vertex{{p.x, p.y},
                                  {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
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
        int texW = 0, texH = 0;
        if (c.texture) {
            auto it = textures_.find(c.texture);
            if (it == textures_.end()) continue;
            tex = it->second;
            SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
        }
        // Axis-aligned quads (nearly everything) go as rect copies and fills, which every
        // renderer, the software one above all, draws far faster than triangles; the rest
        // goes as geometry, in order.
        batch_.clear();
        auto flush = [&] {
            if (batch_.empty()) return;
            if (tex) SetMod(tex, SDL_Color{255, 255, 255, 255});  // vertex colours tint geometry
            SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                               batch_.data(), static_cast<int>(batch_.size()));
            batch_.clear();
        };
        const std::uint32_t end = c.firstIndex + c.indexCount;
        for (std::uint32_t i = c.firstIndex; i < end;) {
            if (i + 6 <= end) {
                const bool rect = [&] {
                    const int* q = indices_.data() + i;
                    if (q[1] != q[0] + 1 || q[5] != q[0] + 3) return false;  // cheap reject first
                    flush();
                    return DrawRect(q, tex, texW, texH);
                }();
                if (rect) {
                    i += 6;
                    continue;
                }
            }
            batch_.insert(batch_.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
            i += 3;
        }
        flush();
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
