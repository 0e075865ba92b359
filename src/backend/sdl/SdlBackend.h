#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

#include "backend/sdl/SdlFrame.h"
#include "backend/sdl/SdlGamepad.h"
#include "backend/sdl/SdlInput.h"
#include "engine/Backend.h"

namespace backend {

// A real window: portrait and resizable, high-DPI aware, an accelerated renderer with
// vsync where the driver has one on a graphics card (software otherwise, drawing only
// the changed rects of a frame). Its events become engine input; hiding, minimising or
// losing focus pauses, restoring resumes, closing quits; F11 toggles fullscreen.
class SdlBackend final : public engine::Backend {
public:
    SdlBackend() = default;
    ~SdlBackend() override;

    bool Start(const engine::BackendOptions& options, engine::Scene& scene) override;
    void PumpEvents() override;
    double FrameSeconds() override;
    void Present(engine::Scene& scene) override;
    bool Capture(const std::filesystem::path& png) override;
    void Shutdown() override;
    std::filesystem::path DefaultDataPath() override;
    std::filesystem::path BasePath() override;

private:
    void UpdateSizes();
    void SetIcon();
    void UpdatePause();
    void ToggleFullScreen();
    // The window's place, size and full-screen state, kept in the store across runs.
    void RestoreWindow(int& x, int& y, int& w, int& h);
    void RememberWindow();
    void NoteWindowedRect();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlFrame frame_;
    SdlInput input_;
    SdlGamepad gamepad_;
    SDL_Rect windowed_{0, 0, 0, 0};  // the last place and size outside full screen
    bool restoreFullScreen_ = false;
    engine::Scene* scene_ = nullptr;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    std::uint64_t lastCounter_ = 0;  // when the last frame began
    double refreshRate_ = 60.0;      // the display's, in frames a second
    bool hidden_ = false, minimised_ = false, unfocused_ = false;
    // The last frame was the same as the one before, so it was not drawn or presented.
    bool idle_ = false;
    bool exposed_ = true;  // a window event may have spoilt the shown frame: draw the next one
    bool sdlStarted_ = false;
    bool padStarted_ = false;
};

}  // namespace backend
