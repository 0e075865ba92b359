#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/Input.h"
#include "engine/ui/CanvasTransform.h"

namespace backend {

// Turns SDL's input events into engine::Input events: keys by name, mouse and touch as
// pointers in canvas units (window points -> drawable pixels -> canvas).
class SdlInput {
public:
    static engine::Key MapKey(SDL_Keycode key, Uint16 modifiers);

    // Window size in points and drawable size in pixels (they differ on high-DPI screens).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void SetTransform(const engine::CanvasTransform& transform) { transform_ = transform; }
    // True when the event was input and has been pushed.
    bool Handle(const SDL_Event& e);
    engine::Vec2 WindowToCanvas(float x, float y) const;

private:
    int FingerSlot(SDL_FingerID finger, bool create);

    engine::CanvasTransform transform_{};
    float pointScaleX_ = 1, pointScaleY_ = 1;
    int pixelWidth_ = 720, pixelHeight_ = 1280;
    std::vector<SDL_FingerID> fingers_;  // slot -> finger; 0 is free when reused
    std::vector<bool> fingerUsed_;
};

}  // namespace backend
