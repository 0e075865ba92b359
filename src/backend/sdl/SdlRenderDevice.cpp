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

// More one-to-one copies than this for one stretched copy, and the stretch is cheaper.
constexpr int kMaxTiles = 48;
// SDL's opaque fill, and its unblended copy between 16-byte aligned rows, write rows of 64
// bytes or more with non-temporal stores, which cost about half a microsecond per row
// wherever a row does not run on into the next, and leave the target out of the cache for
// whatever blends onto it next. Narrower rows are written plainly; so a fill narrower than
// the target goes as columns of at most kFillColumn pixels, or, when large, as unblended
// copies from a texture of its colour whose rows start off the alignment (plain memcpy).
constexpr int kFillColumn = 15;
constexpr int kSolidWidth = 1024, kSolidHeight = 32;
constexpr int kSolidArea = 64 * 64;  // fills at least this large copy a solid texture
constexpr std::size_t kMaxSolids = 24;

bool Same(const SDL_Color& x, const SDL_Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

bool Modulates(const SDL_Color& c) {
    return c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
}

// What SDL's blitters make of a channel times a modulation.
Uint8 Mul(std::uint32_t channel, Uint8 mod) {
    return static_cast<Uint8>(channel * mod / 255);
}

bool Intersects(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A fill's pixels: the same, but never less than one pixel across.
SDL_Rect FillPixels(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(1, static_cast<int>(r.w)),
            std::max(1, static_cast<int>(r.h))};
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    // Upload in the renderer's own format, so drawing never converts per pixel.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    for (const Solid& s : solids_) SDL_DestroyTexture(s.texture);
    if (offscreen_) SDL_DestroyTexture(offscreen_);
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
    Texture& t = textures_[id];
    t.texture = tex;
    t.width = width;
    t.height = height;
    t.pixels.Forget(width, height);
    if (rgba) UpdateTexture(id, 0, 0, width, height, rgba);
    return id;
}

engine::TextureId SdlRenderDevice::CreateClearTexture(int width, int height, bool smooth) {
    // The software renderer's textures are surfaces, which SDL makes zeroed: transparent
    // already, so a 1024 x 1024 atlas page need not be uploaded (about 8 ms at start-up).
    if (!software_) return RenderDevice::CreateClearTexture(width, height, smooth);
    const engine::TextureId id = CreateTexture(width, height, nullptr, smooth);
    if (id) textures_[id].pixels.AssignTransparent(width, height);
    return id;
}

void SdlRenderDevice::UpdateTexture(engine::TextureId texture, int x, int y, int width, int height,
                                    const std::uint8_t* rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || !rgba || width <= 0 || height <= 0) return;
    Texture& t = it->second;
    const SDL_Rect r{x, y, width, height};
    const void* pixels = rgba;
    if (format_ != SDL_PIXELFORMAT_RGBA32) {
        scratch_.resize(static_cast<std::size_t>(width) * height * 4);
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, format_, scratch_.data(),
                          width * 4);
        pixels = scratch_.data();
    }
    if (SDL_UpdateTexture(t.texture, &r, pixels, width * 4) != 0) {
        t.pixels.Forget(t.width, t.height);  // what it holds now is anyone's guess
    } else if (software_) {
        t.pixels.Update(x, y, width, height, rgba);
    }
    t.regions.clear();
    ++t.version;
}

void SdlRenderDevice::DestroyTexture(engine::TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

void SdlRenderDevice::Clear(engine::Color background, engine::Color letterbox) {
    // Done when the frame is drawn: the first thing drawn may cover the canvas anyway.
    clear_.pending = true;
    clear_.letterbox = transform_.offset.x > 0 || transform_.offset.y > 0;
    clear_.letterboxColour = {Byte(letterbox.r), Byte(letterbox.g), Byte(letterbox.b), 255};
    clear_.background = {Byte(background.r), Byte(background.g), Byte(background.b), 255};
    const engine::Rect canvas{0, 0, (transform_.pixelWidth - 2 * transform_.offset.x) / transform_.scale,
                              (transform_.pixelHeight - 2 * transform_.offset.y) / transform_.scale};
    const engine::Rect px = transform_.ToPixelRect(canvas);
    clear_.canvas = SDL_FRect{px.x, px.y, px.width, px.height};
}

bool SdlRenderDevice::CoversCanvas(const engine::DrawList& list) const {
    // The first quad drawn: an opaque plain colour, unclipped or clipped to no less than the
    // canvas, drawn as a fill over at least the canvas's pixels.
    const auto& commands = list.Commands();
    auto c = std::find_if(commands.begin(), commands.end(),
                          [](const engine::DrawCommand& d) { return d.indexCount > 0; });
    if (c == commands.end() || c->texture != 0 || c->indexCount < 6) return false;
    const int* q = indices_.data() + c->firstIndex;
    const int a = q[0];
    if (q[1] != a + 1 || q[2] != a + 2 || q[3] != a || q[4] != a + 2 || q[5] != a + 3) return false;
    if (a < 0 || static_cast<std::size_t>(a) + 3 >= vertices_.size()) return false;
    const SDL_Vertex* v = &vertices_[static_cast<std::size_t>(a)];
    if (v[0].position.x != v[1].position.x || v[2].position.x != v[3].position.x ||
        v[1].position.y != v[2].position.y || v[0].position.y != v[3].position.y)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!Same(v[i].color, v[0].color) || v[i].color.a != 255) return false;
    const SDL_Rect canvas = FillPixels(clear_.canvas);
    const SDL_Rect fill =
        FrameDamage::Snapped(v[1].position.x, v[1].position.y, v[2].position.x, v[0].position.y);
    if (!(v[2].position.x > v[1].position.x) || !(v[0].position.y > v[1].position.y)) return false;
    if (!Contains(fill, canvas)) return false;
    if (c->clipped) {
        const engine::Rect px = transform_.ToPixelRect(c->clip);
        if (px.x > clear_.canvas.x || px.y > clear_.canvas.y ||
            px.x + px.width < clear_.canvas.x + clear_.canvas.w ||
            px.y + px.height < clear_.canvas.y + clear_.canvas.h)
            return false;
    }
    return true;
}

void SdlRenderDevice::ResolveClear(const engine::DrawList* list) {
    if (!clear_.pending) return;
    clear_.pending = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect target{0, 0, w, h};
    if (region_.w <= 0 || region_.h <= 0) region_ = target;
    const bool whole = SDL_RectEquals(&region_, &target);
    SDL_RenderSetClipRect(renderer_, whole ? nullptr : &region_);
    if (clear_.letterbox) {
        const SDL_Color& c = clear_.letterboxColour;
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        if (whole) {
            SDL_RenderClear(renderer_);
        } else {
            // SDL's clear ignores the clip.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &region_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    }
    if (list && CoversCanvas(*list)) return;
    const SDL_Color& c = clear_.background;
    if (software_) {
        targetPixels_ = target;
        clipPixels_ = region_;
        Fill(FillPixels(clear_.canvas), c);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRectF(renderer_, &clear_.canvas);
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

void SdlRenderDevice::SetBlend(Texture& t, SDL_BlendMode mode) {
    if (t.blend == mode) return;
    SDL_SetTextureBlendMode(t.texture, mode);
    t.blend = mode;
}

const engine::PixelRuns::Region& SdlRenderDevice::RegionOf(Texture& t, const SDL_Rect& src) {
    const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint16_t>(src.x)) |
                              static_cast<std::uint64_t>(static_cast<std::uint16_t>(src.y)) << 16 |
                              static_cast<std::uint64_t>(static_cast<std::uint16_t>(src.w)) << 32 |
                              static_cast<std::uint64_t>(static_cast<std::uint16_t>(src.h)) << 48;
    auto it = t.regions.find(key);
    if (it == t.regions.end())
        it = t.regions.emplace(key, t.pixels.Describe(src.x, src.y, src.w, src.h)).first;
    return it->second;
}

void SdlRenderDevice::Fill(const SDL_Rect& dst, SDL_Color c) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&dst, &clipPixels_, &r)) {
        ++counts_.skipped;
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (c.a != 255 || r.w <= kFillColumn || r.w == targetPixels_.w) {
        SDL_RenderFillRect(renderer_, &r);
    } else if (r.w * r.h >= kSolidArea && CopySolid(r, c)) {
        // done
    } else {
        columns_.clear();
        for (int x = 0; x < r.w; x += kFillColumn)
            columns_.push_back({r.x + x, r.y, std::min(kFillColumn, r.w - x), r.h});
        SDL_RenderFillRects(renderer_, columns_.data(), static_cast<int>(columns_.size()));
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++counts_.fills;
}

SDL_Texture* SdlRenderDevice::SolidTexture(SDL_Color c) {
    const std::uint32_t key = std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16;
    ++solidUse_;
    for (Solid& s : solids_)
        if (s.colour == key) {
            s.lastUse = solidUse_;
            return s.texture;
        }
    // One column more than the copies use: they start at column 1, off the alignment.
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, kSolidWidth + 1, kSolidHeight);
    if (!tex) return nullptr;
    scratch_.resize(static_cast<std::size_t>(kSolidWidth + 1) * kSolidHeight * 4);
    std::vector<std::uint8_t> rgba(scratch_.size());
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
        rgba[i + 3] = 255;
    }
    SDL_ConvertPixels(kSolidWidth + 1, kSolidHeight, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                      (kSolidWidth + 1) * 4, format_, scratch_.data(), (kSolidWidth + 1) * 4);
    SDL_UpdateTexture(tex, nullptr, scratch_.data(), (kSolidWidth + 1) * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    if (solids_.size() >= kMaxSolids) {
        auto oldest = std::min_element(solids_.begin(), solids_.end(),
                                       [](const Solid& a, const Solid& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        solids_.erase(oldest);
    }
    solids_.push_back({tex, key, solidUse_});
    return tex;
}

bool SdlRenderDevice::CopySolid(const SDL_Rect& r, SDL_Color c) {
    SDL_Texture* tex = SolidTexture(c);
    if (!tex) return false;
    for (int y = 0; y < r.h; y += kSolidHeight)
        for (int x = 0; x < r.w; x += kSolidWidth) {
            const int w = std::min(kSolidWidth, r.w - x), h = std::min(kSolidHeight, r.h - y);
            const SDL_Rect src{1, 0, w, h}, dst{r.x + x, r.y + y, w, h};
            SDL_RenderCopy(renderer_, tex, &src, &dst);
        }
    return true;
}

void SdlRenderDevice::Copy(Texture& t, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod, bool opaque) {
    if (src.w != dst.w || src.h != dst.h) {
        // SDL picks a clipped stretch's texels afresh, so a stretch that the drawn region
        // cuts would not match its pixels outside: the region must take all of it.
        SDL_Rect visible{};
        if (SDL_IntersectRect(&dst, &commandClip_, &visible) && !Contains(region_, visible)) {
            cut_.push_back(visible);
            return;
        }
    }
    SetMod(t.texture, mod);
    // Blending an opaque pixel gives the pixel itself, so an opaque region may skip the
    // blend: worth it when tinting or stretching (SDL's plain blend of opaque pixels is a
    // copy already, and its unblended one-to-one copy uses the slow stores above).
    const bool plain = opaque && mod.a == 255 && (Modulates(mod) || src.w != dst.w || src.h != dst.h);
    SetBlend(t, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, t.texture, &src, &dst);
    ++counts_.copies;
}

void SdlRenderDevice::CopyTiled(Texture& t, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod,
                                bool opaque) {
    const int across = (dst.w + src.w - 1) / src.w, down = (dst.h + src.h - 1) / src.h;
    if (across * down > kMaxTiles) {
        Copy(t, src, dst, mod, opaque);
        return;
    }
    for (int ty = 0; ty < down; ++ty)
        for (int tx = 0; tx < across; ++tx) {
            const int w = std::min(src.w, dst.w - tx * src.w), h = std::min(src.h, dst.h - ty * src.h);
            const SDL_Rect to{dst.x + tx * src.w, dst.y + ty * src.h, w, h};
            if (!Intersects(to, clipPixels_)) continue;
            Copy(t, {src.x, src.y, w, h}, to, mod, opaque);
        }
}

void SdlRenderDevice::CopyUniform(Texture& t, const SDL_Rect& src, const SDL_Rect& dst, std::uint32_t rgba,
                                  SDL_Color mod) {
    const std::uint32_t alpha = rgba >> 24;
    const SDL_Color c{Mul(rgba & 0xFF, mod.r), Mul(rgba >> 8 & 0xFF, mod.g), Mul(rgba >> 16 & 0xFF, mod.b),
                      Mul(alpha, mod.a)};
    if (alpha == 0) {
        ++counts_.skipped;  // blending a transparent pixel changes nothing
    } else if (c.a == 255) {
        Fill(dst, c);  // what the copy would write, without reading the texture
    } else if (Modulates(mod)) {
        // SDL's modulating blitter and its blended fill share one formula (the plain
        // blitter rounds differently, so an unmodulated translucent copy stays a copy).
        if (c.a == 0)
            ++counts_.skipped;
        else
            Fill(dst, c);
    } else {
        CopyTiled(t, src, dst, mod, false);
    }
}

void SdlRenderDevice::CopyExact(Texture& t, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod) {
    if (dst.w <= 0 || dst.h <= 0 || !Intersects(dst, clipPixels_)) {
        ++counts_.skipped;
        return;
    }
    if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > t.width ||
        src.y + src.h > t.height || t.width > 0xFFFF || t.height > 0xFFFF) {
        Copy(t, src, dst, mod, false);
        return;
    }
    const engine::PixelRuns::Region& region = RegionOf(t, src);
    if (region.known && region.transparent) {
        ++counts_.skipped;
        return;
    }
    const bool stretchX = src.w != dst.w, stretchY = src.h != dst.h;
    if (region.known && !region.bands.empty()) {
        if (region.Uniform()) {
            CopyUniform(t, src, dst, region.bands.front().rgba, mod);
            return;
        }
        // Stripes of one colour each: across a row when the rows repeat, down a column
        // when every row is one colour. The other axis must be drawn one to one.
        if (region.rowsAlike && !stretchX) {
            for (const auto& b : region.bands)
                CopyUniform(t, {src.x + b.offset, src.y, b.length, src.h},
                            {dst.x + b.offset, dst.y, b.length, dst.h}, b.rgba, mod);
            return;
        }
        if (region.columnsAlike && !region.rowsAlike && !stretchY) {
            for (const auto& b : region.bands)
                CopyUniform(t, {src.x, src.y + b.offset, src.w, b.length},
                            {dst.x, dst.y + b.offset, dst.w, b.length}, b.rgba, mod);
            return;
        }
    }
    if (region.known && !stretchX && !stretchY && (region.inkWidth < src.w || region.inkHeight < src.h)) {
        // One to one, the transparent margins change nothing: copy only the ink.
        const SDL_Rect inkSrc{src.x + region.inkX, src.y + region.inkY, region.inkWidth, region.inkHeight};
        const SDL_Rect inkDst{dst.x + region.inkX, dst.y + region.inkY, region.inkWidth, region.inkHeight};
        if (Intersects(inkDst, clipPixels_))
            Copy(t, inkSrc, inkDst, mod, region.opaque);
        else
            ++counts_.skipped;
        return;
    }
    const bool opaque = region.opaque;
    const bool repeats =
        region.known && (!stretchX || region.columnsAlike) && (!stretchY || region.rowsAlike);
    if ((stretchX || stretchY) && repeats)
        CopyTiled(t, src, dst, mod, opaque);
    else
        Copy(t, src, dst, mod, opaque);
}

bool SdlRenderDevice::DrawRect(const int* q, Texture* t) {
    FrameDamage::TextureInfo info;
    if (t) info = {true, t->width, t->height, t->version};
    FrameDamage::RectDraw r;
    if (!FrameDamage::AsRect(q, vertices_, t ? &info : nullptr, r)) return false;
    if (!r.shows || !Intersects(r.dst, clipPixels_)) {
        ++counts_.skipped;  // transparent, narrower than half a pixel, or outside the clip
        return true;
    }
    // Quads that share an edge (the pieces of a nine-slice, tiles side by side) meet
    // exactly: no gap where the background shows through, no overlap blended twice.
    const SDL_Rect& dst = r.dst;
    const SDL_Color c = r.colour;
    if (!t) {
        if (exact_) {
            Fill(dst, c);
            return true;
        }
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        ++counts_.fills;
        return true;
    }
    if (exact_) {
        CopyExact(*t, r.src, dst, c);
        return true;
    }
    SetMod(t->texture, c);
    SetBlend(*t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, t->texture, &r.src, &dst);
    ++counts_.copies;
    return true;
}

bool SdlRenderDevice::ExactMapping() const {
    // The shortcuts reproduce the software renderer's own mapping of rects to pixels, which
    // holds while nothing scales or offsets its output.
    if (!software_) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    return scaleX == 1 && scaleY == 1 && viewport.x == 0 && viewport.y == 0;
}

void SdlRenderDevice::Draw(const engine::DrawList& list) {
    counts_ = {};
    cut_.clear();
    FrameDamage::ToPixels(list, transform_, vertices_, indices_);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    exact_ = ExactMapping();
    const SDL_Rect target{0, 0, outW, outH};
    targetPixels_ = target;
    if (damage_.empty() || !exact_) {
        region_ = target;
        ResolveClear(&list);
        DrawCommands(list);
    } else {
        // Each damaged rect is drawn afresh, clear and all, as if it were the whole frame.
        const bool clear = clear_.pending;
        for (const SDL_Rect& d : damage_) {
            if (!SDL_IntersectRect(&d, &target, &region_)) continue;
            clear_.pending = clear;
            ResolveClear(&list);
            DrawCommands(list);
        }
        clear_.pending = false;
    }
    region_ = target;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderDevice::DrawParts(const engine::DrawList& list, std::vector<SDL_Rect>& rects,
                                long long maxArea) {
    if (!DrawsParts()) return false;
    const PendingClear clear = clear_;
    // A grown rect may cut another stretch; a few rounds settle it.
    for (int round = 0; round < 4 && FrameDamage::Area(rects) <= maxArea; ++round) {
        clear_ = clear;
        damage_ = rects;
        Draw(list);
        damage_.clear();
        if (cut_.empty()) return true;
        for (const SDL_Rect& r : cut_) FrameDamage::Add(rects, r);
    }
    clear_.pending = false;
    return false;
}

void SdlRenderDevice::DrawCommands(const engine::DrawList& list) {
    const bool whole = SDL_RectEquals(&region_, &targetPixels_);
    for (const engine::DrawCommand& c : list.Commands()) {
        if (c.indexCount == 0) continue;
        commandClip_ = targetPixels_;
        if (c.clipped) {
            SDL_Rect r{};
            if (!FrameDamage::ClipPixels(transform_, c.clip, r)) continue;
            SDL_IntersectRect(&r, &targetPixels_, &commandClip_);
            if (!SDL_IntersectRect(&r, &region_, &clipPixels_)) continue;
            SDL_RenderSetClipRect(renderer_, &clipPixels_);
        } else {
            clipPixels_ = region_;
            SDL_RenderSetClipRect(renderer_, whole ? nullptr : &region_);
        }
        Texture* tex = nullptr;
        if (c.texture) {
            auto it = textures_.find(c.texture);
            if (it == textures_.end()) continue;
            tex = &it->second;
        }
        // Axis-aligned quads (nearly everything) go as rect copies and fills, which every
        // renderer, the software one above all, draws far faster than triangles; the rest
        // goes as geometry, in order.
        batch_.clear();
        auto flush = [&] {
            if (batch_.empty()) return;
            if (tex) {
                SetMod(tex->texture, SDL_Color{255, 255, 255, 255});  // vertex colours tint geometry
                SetBlend(*tex, SDL_BLENDMODE_BLEND);
            }
            SDL_RenderGeometry(renderer_, tex ? tex->texture : nullptr, vertices_.data(),
                               static_cast<int>(vertices_.size()), batch_.data(),
                               static_cast<int>(batch_.size()));
            batch_.clear();
            ++counts_.geometry;
        };
        const std::uint32_t end = c.firstIndex + c.indexCount;
        for (std::uint32_t i = c.firstIndex; i < end;) {
            if (i + 6 <= end) {
                const bool rect = [&] {
                    const int* q = indices_.data() + i;
                    if (q[1] != q[0] + 1 || q[5] != q[0] + 3) return false;  // cheap reject first
                    flush();
                    return DrawRect(q, tex);
                }();
                if (rect || SplitLargeQuad(indices_.data() + i)) {
                    i += 6;
                    continue;
                }
            }
            batch_.insert(batch_.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
            i += 3;
        }
        flush();
    }
}

bool SdlRenderDevice::SplitLargeQuad(const int* q) {
    const int a = q[0];
    if (q[1] != a + 1 || q[2] != a + 2 || q[3] != a || q[4] != a + 2 || q[5] != a + 3) return false;
    if (a < 0 || static_cast<std::size_t>(a) + 3 >= vertices_.size()) return false;
    // Corners as AddQuad makes them: lower-left, upper-left, upper-right, lower-right.
    const SDL_Vertex corners[4] = {
        vertices_[static_cast<std::size_t>(a)], vertices_[static_cast<std::size_t>(a) + 1],
        vertices_[static_cast<std::size_t>(a) + 2], vertices_[static_cast<std::size_t>(a) + 3]};
    float minX = corners[0].position.x, maxX = minX, minY = corners[0].position.y, maxY = minY;
    for (const SDL_Vertex& v : corners) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    const float across = std::max(maxX - minX, maxY - minY);
    if (!(across > MAX_PIECE)) return false;
    const int n = std::min(32, static_cast<int>(std::ceil(across / MAX_PIECE)));
    // The quad is an affine picture of a rect: a point at (s, t) across it, its colour
    // and texel all follow linearly.
    const auto mix = [](const SDL_Vertex& p, const SDL_Vertex& r, float k) {
        SDL_Vertex v;
        v.position = {p.position.x + (r.position.x - p.position.x) * k,
                      p.position.y + (r.position.y - p.position.y) * k};
        v.tex_coord = {p.tex_coord.x + (r.tex_coord.x - p.tex_coord.x) * k,
                       p.tex_coord.y + (r.tex_coord.y - p.tex_coord.y) * k};
        const auto channel = [k](Uint8 from, Uint8 to) {
            return static_cast<Uint8>(std::lround(from + (static_cast<float>(to) - from) * k));
        };
        v.color = {channel(p.color.r, r.color.r), channel(p.color.g, r.color.g),
                   channel(p.color.b, r.color.b), channel(p.color.a, r.color.a)};
        return v;
    };
    const int first = static_cast<int>(vertices_.size());
    for (int row = 0; row <= n; ++row) {
        const float t = static_cast<float>(row) / static_cast<float>(n);
        const SDL_Vertex left = mix(corners[1], corners[0], t), right = mix(corners[2], corners[3], t);
        for (int col = 0; col <= n; ++col)
            vertices_.push_back(mix(left, right, static_cast<float>(col) / static_cast<float>(n)));
    }
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const int ul = first + row * (n + 1) + col, ur = ul + 1, ll = ul + n + 1, lr = ll + 1;
            batch_.insert(batch_.end(), {ll, ul, ur, ll, ur, lr});
        }
    return true;
}

FrameDamage::TextureInfo SdlRenderDevice::Info(engine::TextureId texture) const {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return {};
    return {true, it->second.width, it->second.height, it->second.version};
}

bool SdlRenderDevice::ReadPixels(engine::Bitmap& out) {
    region_ = {};
    ResolveClear(nullptr);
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

bool SdlRenderDevice::DrawOffscreen(const engine::DrawList& list, const engine::CanvasTransform& transform,
                                    const engine::Color* backdrop, engine::Bitmap& out) {
    const int w = transform.pixelWidth, h = transform.pixelHeight;
    if (w <= 0 || h <= 0 || offscreenRefused_) return false;
    // Said once; the callers then draw directly. A renderer without render targets is not
    // asked again; a target of one size may still fail where smaller ones work.
    auto unavailable = [this](const char* what, bool forGood) {
        if (!offscreenLogged_)
            engine::Log::Info(std::string("Offscreen drawing unavailable (") + what + "): " + SDL_GetError());
        offscreenLogged_ = true;
        offscreenRefused_ = offscreenRefused_ || forGood;
        return false;
    };
    if (!offscreen_ || offscreenWidth_ != w || offscreenHeight_ != h) {
        if (offscreen_) SDL_DestroyTexture(offscreen_);
        offscreen_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
        offscreenWidth_ = offscreen_ ? w : 0;
        offscreenHeight_ = offscreen_ ? h : 0;
        if (!offscreen_) return unavailable("no target texture", false);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, offscreen_) != 0) return unavailable("no render target", true);
    const engine::CanvasTransform frameTransform = transform_;
    const PendingClear frameClear = clear_;
    const Counts frameCounts = counts_;
    transform_ = transform;
    clear_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (backdrop)
        SDL_SetRenderDrawColor(renderer_, Byte(backdrop->r), Byte(backdrop->g), Byte(backdrop->b), 255);
    else
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Draw(list);
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    transform_ = frameTransform;
    clear_ = frameClear;
    counts_ = frameCounts;
    if (!read) return false;
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
        std::uint8_t* p = out.rgba.data() + i;
        if (backdrop) {
            p[3] = 255;  // blending onto an opaque pixel may leave its alpha a step short
            continue;
        }
        // Blending onto a transparent target leaves colours multiplied by their alpha.
        const std::uint32_t a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            p[c] = a == 0
                       ? 0
                       : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (p[c] * 255u + a / 2) / a));
    }
    return true;
}

}  // namespace backend
