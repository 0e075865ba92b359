/*
 * Attaches the SDL platform, then builds the offscreen backend for headless runs or the window
 * backend otherwise.
 */
#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlPlatform.h"
#include "engine/Backend.h"

namespace engine {

std::unique_ptr<Backend> CreateBackend(bool headless) {
    backend::SdlPlatform::Attach();
    if (headless) return std::make_unique<backend::HeadlessBackend>();
    return std::make_unique<backend::SdlBackend>();
}

}  // namespace engine
