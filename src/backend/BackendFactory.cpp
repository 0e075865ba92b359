#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Backend.h"

namespace engine {

std::unique_ptr<Backend> CreateBackend(bool headless) {
    if (headless) return std::make_unique<backend::HeadlessBackend>();
    return std::make_unique<backend::SdlBackend>();
}

}  // namespace engine
