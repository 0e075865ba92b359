#pragma once
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/CanvasTransform.h"
#include "engine/ui/DrawList.h"

namespace backend {

// Which pixels of a frame can differ from the frame shown before it. A draw list is cut
// into items (an upright rect, or one triangle), each keyed by what decides its pixels:
// texture and the version of its contents, clip in pixels, and for a rect the whole pixels
// its edges snap to (so a sub-pixel move that lands on the same pixels changes nothing).
// The two frames' items are aligned in order; the old and the new bounds of the items
// left unmatched are the damage, merged into a few rects. A pixel outside them is covered
// by the same items in the same order in both frames, so it is the same pixel.
class FrameDamage {
public:
    struct Item {
        SDL_Rect bounds{};                    // the pixels it may write, never empty
        std::array<std::uint32_t, 22> key{};  // all that decides those pixels
        bool operator==(const Item& o) const { return key == o.key && SDL_RectEquals(&bounds, &o.bounds); }
    };
    struct TextureInfo {
        bool found = false;
        int width = 0, height = 0;
        std::uint32_t version = 0;  // changes with every update of its pixels
    };
    using Textures = std::function<TextureInfo(engine::TextureId)>;

    // How a quad lands on pixels when drawn as a rect copy (or a fill without a texture).
    struct RectDraw {
        SDL_Rect dst{}, src{};
        SDL_Color colour{};
        bool shows = false;  // false: it changes no pixel (transparent, or under half a pixel)
    };

    // More rects than this, and the closest are merged.
    static constexpr std::size_t kMaxRects = 8;

    // The list's vertices in target pixels, with byte colours, and its indices as ints.
    static void ToPixels(const engine::DrawList& list, const engine::CanvasTransform& transform,
                         std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);
    // The quad at `q` (six indices) as a rect draw: false when it must go as triangles (not
    // upright, mirrored, or a source of no whole texel).
    static bool AsRect(const int* q, const std::vector<SDL_Vertex>& vertices, const TextureInfo* texture,
                       RectDraw& out);
    // A clip rect in canvas units as the pixels it lets through; false when none.
    static bool ClipPixels(const engine::CanvasTransform& transform, const engine::Rect& clip, SDL_Rect& out);
    // The pixels of a rect whose edges are snapped to whole pixels, each on its own, so
    // rects that share an edge share it exactly.
    static SDL_Rect Snapped(float left, float top, float right, float bottom);

    // The items of `list` drawn with `transform` (its pixel size is the target's).
    void Describe(const engine::DrawList& list, const engine::CanvasTransform& transform,
                  const Textures& textures, std::vector<Item>& out);
    // The damage between two frames' items as at most kMaxRects rects (none when the
    // frames have the same pixels).
    static std::vector<SDL_Rect> Compare(const std::vector<Item>& before, const std::vector<Item>& after);
    // Adds `r` to `rects`: merged with any it overlaps or whose union wastes little, and
    // the closest pairs merged while there are more than kMaxRects.
    static void Add(std::vector<SDL_Rect>& rects, const SDL_Rect& r);
    static long long Area(const std::vector<SDL_Rect>& rects);

private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace backend
