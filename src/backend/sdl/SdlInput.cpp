/*
 * Translates SDL keyboard, mouse, touch and wheel events into engine::Input calls. Handle picks
 * the path by event type: mouse positions are scaled from window points to drawable pixels, finger
 * positions are multiplied by the drawable size, and both then pass through the canvas transform.
 * SetSizes and SetTransform supply that shared state, so they must be current before an event is
 * handled, or pointers land in the wrong place. The mouse reports as pointer 0, fingers by their
 * slot number.
 */
#include "backend/sdl/SdlInput.h"

namespace backend {

engine::Key SdlInput::MapKey(SDL_Keycode key, Uint16 modifiers) {
    using engine::Key;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F11:
            return Key::F11;
        default:
            return Key::Unknown;
    }
}

void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Sizes of zero or less become 1 and a missing window size gives scale 1, so there is no
    // division by zero. With a window 400 points wide and 800 pixels drawable, the scale is 2 and
    // a click at x = 100 becomes pixel 200.
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
    pointScaleX_ = windowWidth > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth) : 1.0f;
    pointScaleY_ =
        windowHeight > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight) : 1.0f;
}

engine::Vec2 SdlInput::WindowToCanvas(float x, float y) const {
    return transform_.ToCanvas({x * pointScaleX_, y * pointScaleY_});
}

// Gives each finger a small index that stays the same while it is down, reusing the lowest free
// one. If A holds 0 and B holds 1 and A lifts, the next finger gets 0 while B keeps 1.
int SdlInput::FingerSlot(SDL_FingerID finger, bool create) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == finger) return static_cast<int>(i);
    // Without create, an unknown finger gets -1 rather than a slot.
    if (!create) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingers_[i] = finger;
            fingerUsed_[i] = true;
            return static_cast<int>(i);
        }
    // Both vectors grow together, since one index addresses both.
    fingers_.push_back(finger);
    fingerUsed_.push_back(true);
    return static_cast<int>(fingers_.size() - 1);
}

bool SdlInput::Handle(const SDL_Event& e) {
    using engine::PointerAction;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held-key repeats are consumed without a push, so the engine sees one press.
            if (e.key.repeat) return true;
            const engine::Key k = MapKey(e.key.keysym.sym, e.key.keysym.mod);
            if (k != engine::Key::Unknown) engine::Input::PushKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch is handled as fingers; SDL's mouse copies of it would double every tap.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            engine::Input::PushPointer(
                {e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                 WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0});
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            engine::Input::PushPointer(
                {PointerAction::Move,
                 WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Only a touch going down may claim a slot; a motion or release with no matching press
            // is dropped.
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return true;
            // Finger positions are fractions of the window.
            const engine::Vec2 pixel{e.tfinger.x * static_cast<float>(pixelWidth_),
                                     e.tfinger.y * static_cast<float>(pixelHeight_)};
            const PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                         : e.type == SDL_FINGERUP ? PointerAction::Up
                                                                  : PointerAction::Move;
            engine::Input::PushPointer({action, transform_.ToCanvas(pixel), slot});
            // Freed only after the push, so the release still carries the finger's own slot.
            if (e.type == SDL_FINGERUP) fingerUsed_[static_cast<std::size_t>(slot)] = false;
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // Precise values carry a touchpad's fractions of a notch; a "natural" direction
            // the player chose arrives already turned and is kept.
            engine::Input::PushScroll({e.wheel.preciseX, e.wheel.preciseY});
            return true;
        }
        default:
            return false;
    }
}

}  // namespace backend
