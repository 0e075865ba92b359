#pragma once
#include <SDL2/SDL.h>

#include "backend/sdl/SdlFrame.h"
#include "engine/Backend.h"

namespace backend {

// No window: SDL's dummy video driver, a fixed 1/60 s step, and the window's renderer
// code drawing into an offscreen surface through SDL's software renderer, so a capture is
// the frame exactly as drawn. Input comes from the script runner, not from here.
// That reuse is why this folder, alone besides backend/sdl, includes SDL: a capture in CI
// matches the window pixel for pixel (docs/architecture.md).
class HeadlessBackend final : public engine::Backend {
public:
    HeadlessBackend() = default;
    ~HeadlessBackend() override;

    bool Start(const engine::BackendOptions& options, engine::Scene& scene) override;
    void PumpEvents() override;
    double FrameSeconds() override { return 1.0 / 60.0; }
    void Present(engine::Scene& scene) override;
    bool Capture(const std::filesystem::path& png) override;
    void Shutdown() override;
    std::filesystem::path DefaultDataPath() override;
    std::filesystem::path BasePath() override;
    // The frame it draws with (tests draw changes through it as the window does).
    SdlFrame& Frame() { return frame_; }

private:
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlFrame frame_;
    engine::Scene* scene_ = nullptr;
    bool sdlStarted_ = false;
};

}  // namespace backend
