/*
 * Ties the engine's audio start and stop to the SDL audio device.
 */
#include "backend/sdl/audio/SdlAudioDevice.h"
#include "engine/Backend.h"

namespace engine {

bool StartAudio(bool headless) {
    return backend::SdlAudioDevice::Start(headless);
}

void StopAudio() {
    backend::SdlAudioDevice::Shutdown();
}

}  // namespace engine
