#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/Input.h"

namespace backend {

// Game controllers as keys the game already understands: the d-pad as the arrows (pick
// and slide a bar, move the focus), A as Enter, B as Escape (back), Start as Escape
// (pauses a level), the shoulder buttons as Tab and Shift+Tab. Controllers are opened as
// they are plugged in and closed as they go.
class SdlGamepad {
public:
    SdlGamepad() = default;
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;
    ~SdlGamepad();

    static engine::Key MapButton(int button);
    // Opens the controllers already plugged in (their added events may have passed).
    void OpenAll();
    void CloseAll();
    // True when the event was a controller's; a mapped button is pushed as a key.
    bool Handle(const SDL_Event& e);
    int OpenCount() const { return static_cast<int>(open_.size()); }

private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID instance);

    std::vector<SDL_GameController*> open_;
};

}  // namespace backend
