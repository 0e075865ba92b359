#pragma once

namespace engine {
class Scene;
}

// Builds the gallery: one tall screen (Canvas/Viewport/Content) showing every drawing
// feature of the engine: images in each mode, fills, tints, nine-slice, text alignment,
// wrapping in several scripts, every rich-text tag, quads, clipping and group alpha.
// Canvas/Viewport/Content/Widgets is left empty for buttons, toggles, scroll views and
// animations; Viewport is the rect a scroll view would scroll.
void BuildGallery(engine::Scene& scene);
