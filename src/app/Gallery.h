#pragma once

namespace engine {
class Scene;
}

// Builds the gallery: one tall screen (Canvas/Viewport/Content) showing every drawing
// feature of the engine: images in each mode, fills, tints, nine-slice, text alignment,
// wrapping in several scripts, every rich-text tag, quads, clipping and group alpha.
// Canvas/Viewport/Content/Widgets holds a button, toggles, a scroll view and animations;
// the page (3160 units tall, captured whole at --size 720x3160) scrolls in Viewport.
void BuildGallery(engine::Scene& scene);
