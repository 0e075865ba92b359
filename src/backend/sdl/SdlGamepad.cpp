/*
 * Translates game controller events into engine key presses and keeps the list of opened
 * controllers. Handle is the entry point: device events lead to Open and Close, button events go
 * through MapButton to engine::Input. SDL names a device by its index when it is added and by its
 * instance id afterwards, and the two must not be mixed up.
 */
#include "backend/sdl/SdlGamepad.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace backend {

SdlGamepad::~SdlGamepad() {
    CloseAll();
}

engine::Key SdlGamepad::MapButton(int button) {
    using engine::Key;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Tab;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::ShiftTab;
        default:
            // Unknown marks a button without a key; Handle swallows it without pushing anything.
            return Key::Unknown;
    }
}

void SdlGamepad::OpenAll() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

void SdlGamepad::CloseAll() {
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
    // Emptied so that a second call, such as the destructor's after Shutdown, does not close the
    // same handles twice.
    open_.clear();
}

void SdlGamepad::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A controller present at start can be met twice, by OpenAll and by its queued added event.
    // The instance id tells that it is already open, so it gets one handle and one later close.
    for (SDL_GameController* c : open_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        engine::Log::Info(std::string("Game controller could not be opened: ") + SDL_GetError());
        return;
    }
    open_.push_back(c);
    // SDL may have no name for a controller, and building a string from null is undefined.
    const char* name = SDL_GameControllerName(c);
    engine::Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void SdlGamepad::Close(SDL_JoystickID instance) {
    const auto it = std::find_if(open_.begin(), open_.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance;
    });
    // A removal can concern a controller that failed to open and so is not in the list.
    if (it == open_.end()) return;
    SDL_GameControllerClose(*it);
    open_.erase(it);
    engine::Log::Info("Game controller disconnected");
}

bool SdlGamepad::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(e.cdevice.which);  // a device index here
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which);  // an instance id here
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const engine::Key k = MapButton(e.cbutton.button);
            // Press and release are both pushed, so a held button acts as a held key.
            if (k != engine::Key::Unknown) engine::Input::PushKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        // Claimed but unused, so that they do not go on to the ordinary input handling.
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            return false;
    }
}

}  // namespace backend
