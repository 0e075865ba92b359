#pragma once
#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/CanvasTransform.h"
#include "engine/ui/DrawList.h"

namespace engine {

// Draws its object (its own graphics and everything below) as one picture: the subtree is
// drawn once into a texture and each frame adds a single quad of it, so the pixels of many
// small overlapping pieces, and of a group alpha over them, are blended once instead of
// every frame. The picture is drawn again whenever what the subtree would draw changes in
// any way other than a move of the whole (a colour, a text, a sprite, a size, a group
// alpha, the canvas scale), and when the backdrop below changes; a move, such as
// scrolling, only moves the picture, by whole pixels (drawn again once it rests a
// fraction of a pixel away).
//
// With `useBackdrop`, the picture is drawn over the opaque `backdrop` colour, which must be
// the colour under the object wherever the picture shows: the picture is then opaque and
// copied plainly, the cheapest draw there is. Without it the picture keeps its transparency.
//
// The subtree is drawn directly instead (no picture) under a fading parent (groups above
// the object below alpha 1), inside another layer, without a render device that draws
// offscreen, and while its picture waits its turn (a few pictures are drawn a frame).
class CachedLayer : public Cloneable<CachedLayer> {
public:
    bool useBackdrop = false;
    Color backdrop = Color::Black();

    CachedLayer() = default;
    // The settings only: a copy makes its own picture.
    CachedLayer(const CachedLayer& other);
    CachedLayer& operator=(const CachedLayer&) = delete;
    ~CachedLayer() override;

    // The draw-list builder's part: `content` is what the subtree draws (its alpha
    // included, unclipped); adds the picture of it to `list` under `clip`. False when the
    // picture cannot be made: the caller draws the content directly.
    bool Populate(const DrawList& content, DrawList& list, const engine::Rect* clip);

    // How many times the picture has been drawn (benchmark counters).
    std::uint64_t Renders() const { return renders_; }

protected:
    void OnDestroy() override;

private:
    // True when `content` is what was drawn, moved as a whole by `shift` canvas units.
    bool SameButMoved(const DrawList& content, Vec2& shift) const;
    bool Render(const DrawList& content, const CanvasTransform& transform);
    void Release();

    DrawList drawn_;  // the content the picture shows
    CanvasTransform transform_{};
    engine::Rect picture_{};          // where the picture lay when drawn, canvas units
    Vec2 lastShift_{};                // how far it had moved since, last frame
    bool drawnOverBackdrop_ = false;  // useBackdrop and backdrop when it was drawn
    Color drawnBackdrop_{};
    TextureId texture_ = 0;
    std::uint64_t generation_ = 0;  // the device generation the texture belongs to
    std::uint64_t renders_ = 0;
};

}  // namespace engine
