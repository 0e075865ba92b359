#pragma once
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>

#include "backend/sdl/SdlFontEngine.h"
#include "backend/sdl/SdlImageLoader.h"
#include "backend/sdl/SdlRenderDevice.h"
#include "engine/ui/DrawList.h"

namespace engine {
class Scene;
}

namespace backend {

// What the window and the headless backends share: the font engine, image loader and
// render device installed in engine::UiSystem, and the frame itself (scaler, draw list,
// clear, draw), so both draw a frame with the same code.
class SdlFrame {
public:
    SdlFrame() = default;
    ~SdlFrame();
    SdlFrame(const SdlFrame&) = delete;
    SdlFrame& operator=(const SdlFrame&) = delete;

    // Installs the services over `renderer` (owned by the caller, outliving this).
    void Attach(SDL_Renderer* renderer);
    void Detach();
    bool Attached() const { return device_ != nullptr; }

    // Sets the canvas size and transform from the target's pixel size.
    void ApplyScaler(engine::Scene& scene, int pixelWidth, int pixelHeight);
    // Builds the scene's draw list and draws it on the target (nothing is presented).
    // With `onlyIfChanged`, a list the same as the one drawn last is not drawn again and
    // false is returned: the window still shows it.
    bool Draw(engine::Scene& scene, bool onlyIfChanged = false);
    // The next Draw draws, changed or not (the window's frame was spoilt).
    void ForgetShown() { haveShown_ = false; }
    // Draws the last built list again (the back buffer of a window is not kept).
    void Redraw();
    bool Save(const std::filesystem::path& png);
    const engine::DrawList& LastList() const { return list_; }
    SdlRenderDevice* Device() { return device_.get(); }

private:
    std::unique_ptr<SdlFontEngine> fonts_;
    std::unique_ptr<SdlImageLoader> images_;
    std::unique_ptr<SdlRenderDevice> device_;
    engine::DrawList list_;
    engine::DrawList shown_;  // the list last drawn when only changes are drawn
    bool haveShown_ = false;
    engine::Color letterbox_ = engine::Color::Black();
};

}  // namespace backend
