#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "backend/sdl/FrameDamage.h"
#include "engine/ui/PixelRuns.h"
#include "engine/ui/RenderDevice.h"

namespace backend {

// RenderDevice over an SDL_Renderer (a window's, or a software one on a surface). Upright
// quads go as rect copies and fills, the rest as SDL_RenderGeometry, each command under
// its clip rect; canvas-to-pixel mapping is the canvas transform's, nowhere else.
//
// On a software renderer every pixel SDL blends or stretches costs, so each texture's
// pixels are kept as runs (PixelRuns) and a copy is drawn the cheapest way that gives the
// same pixels: nothing for a transparent region, a fill for one of one colour, no blending
// for an opaque one, and one-to-one copies for a stretch of repeating rows or columns.
// The canvas clear is left out when the first thing drawn covers it with an opaque fill.
class SdlRenderDevice : public engine::RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    engine::TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) override;
    engine::TextureId CreateClearTexture(int width, int height, bool smooth) override;
    void UpdateTexture(engine::TextureId texture, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override;
    void DestroyTexture(engine::TextureId texture) override;
    void Clear(engine::Color background, engine::Color letterbox) override;
    void Draw(const engine::DrawList& list) override;
    bool ReadPixels(engine::Bitmap& out) override;
    bool DrawOffscreen(const engine::DrawList& list, const engine::CanvasTransform& transform,
                       const engine::Color* backdrop, engine::Bitmap& out) override;
    void SetCanvasTransform(const engine::CanvasTransform& transform) override { transform_ = transform; }
    const engine::CanvasTransform& GetCanvasTransform() const override { return transform_; }

    std::size_t TextureCount() const { return textures_.size(); }
    // A texture's size and the version of its pixels, which every update changes.
    FrameDamage::TextureInfo Info(engine::TextureId texture) const;

    // Whether DrawParts can work: a software renderer drawing one to one.
    bool DrawsParts() const { return ExactMapping(); }
    // After a Clear, draws the list within `rects` only, each afresh with its clear, so the
    // pixels around them stay as they are and those inside become the whole frame's. The
    // rects grow to hold whole any stretched copy they cut (SDL picks a clipped stretch's
    // texels afresh). False when they grew past `maxArea` pixels, or DrawsParts is false:
    // then the pixels inside are undefined and the whole list must be drawn.
    bool DrawParts(const engine::DrawList& list, std::vector<SDL_Rect>& rects, long long maxArea);
    // Draw calls that reached SDL in the last Draw: copies, fills, geometry batches.
    struct Counts {
        int copies = 0, fills = 0, geometry = 0, skipped = 0;
    };
    const Counts& LastCounts() const { return counts_; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::uint32_t version = 1;
        engine::PixelRuns pixels;                                              // software renderers only
        std::unordered_map<std::uint64_t, engine::PixelRuns::Region> regions;  // by source rect
    };
    struct Solid {
        SDL_Texture* texture = nullptr;
        std::uint32_t colour = 0;
        std::uint64_t lastUse = 0;
    };
    struct PendingClear {
        bool pending = false;
        bool letterbox = false;
        SDL_Color letterboxColour{}, background{};
        SDL_FRect canvas{};
    };

    // One quad of six indices as a rect copy or fill; false when it is not an upright rect.
    bool DrawRect(const int* quadIndices, Texture* texture);
    // A turned quad more than MAX_PIECE pixels across, as a grid of smaller ones appended
    // to the batch; false when it is no quad or small enough. SDL's software renderer
    // (2.26) draws a large textured triangle with wrong texels, or reads past its texture.
    bool SplitLargeQuad(const int* quadIndices);
    static constexpr float MAX_PIECE = 256;
    // The commands of the list, kept to region_.
    void DrawCommands(const engine::DrawList& list);
    bool ExactMapping() const;
    // A copy of `src` to `dst` on the software renderer, drawn as the cheapest equivalent.
    void CopyExact(Texture& t, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod);
    // A region of one colour (RGBA packed as in PixelRuns) copied to `dst`.
    void CopyUniform(Texture& t, const SDL_Rect& src, const SDL_Rect& dst, std::uint32_t rgba, SDL_Color mod);
    // One-to-one copies covering `dst` (the region repeats along each stretched axis), or
    // one stretched copy when that would take too many.
    void CopyTiled(Texture& t, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod, bool opaque);
    void Copy(Texture& t, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod, bool opaque);
    void Fill(const SDL_Rect& dst, SDL_Color colour);
    // An opaque fill as unblended copies of a texture of that colour; false without one.
    bool CopySolid(const SDL_Rect& dst, SDL_Color colour);
    SDL_Texture* SolidTexture(SDL_Color colour);
    const engine::PixelRuns::Region& RegionOf(Texture& t, const SDL_Rect& src);
    void SetMod(SDL_Texture* texture, SDL_Color colour);
    void SetBlend(Texture& t, SDL_BlendMode mode);
    // Does the pending clear, unless the first thing drawn will cover the canvas.
    void ResolveClear(const engine::DrawList* list);
    bool CoversCanvas(const engine::DrawList& list) const;

    SDL_Renderer* renderer_;
    Uint32 format_ = SDL_PIXELFORMAT_RGBA32;
    bool software_ = false;
    bool exact_ = false;  // this Draw maps rects to pixels as SDL's software renderer does
    std::unordered_map<engine::TextureId, Texture> textures_;
    engine::TextureId nextId_ = 1;
    engine::CanvasTransform transform_{};
    PendingClear clear_{};
    SDL_Rect clipPixels_{};   // the clip in force, in pixels (the region drawn when none)
    SDL_Rect commandClip_{};  // the command's own clip (the whole target when none)
    SDL_Rect region_{};       // the part of the target being drawn
    SDL_Rect targetPixels_{};
    std::vector<SDL_Rect> damage_;  // the rects DrawParts draws (none: the whole target)
    std::vector<SDL_Rect> cut_;     // stretches the rects cut, left out
    std::vector<SDL_Rect> columns_;
    std::vector<Solid> solids_;
    std::uint64_t solidUse_ = 0;
    Counts counts_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> batch_;
    std::vector<std::uint8_t> scratch_;
    SDL_Texture* offscreen_ = nullptr;  // DrawOffscreen's target, kept while the size holds
    int offscreenWidth_ = 0, offscreenHeight_ = 0;
    bool offscreenRefused_ = false, offscreenLogged_ = false;
};

}  // namespace backend
