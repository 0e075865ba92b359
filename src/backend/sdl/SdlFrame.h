#pragma once
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "backend/sdl/FrameDamage.h"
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
    // Builds the scene's draw list and draws all of it on the target (nothing is presented).
    void Draw(engine::Scene& scene);
    // What DrawChanges drew: nothing (the target shows the frame already), the rects of
    // Damage(), or everything.
    enum class Change { None, Part, All };
    // Builds the scene's draw list and draws what differs from the frame drawn last by
    // DrawChanges, for a target that keeps its pixels between frames; where the device
    // cannot draw parts (an accelerated renderer), a changed frame is drawn whole.
    Change DrawChanges(engine::Scene& scene);
    const std::vector<SDL_Rect>& Damage() const { return damage_; }
    // The next DrawChanges draws everything (the window's frame was spoilt).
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
    FrameDamage describer_;
    std::vector<FrameDamage::Item> items_, shownItems_;  // this frame's and the one shown
    engine::CanvasTransform shownTransform_{};
    engine::Color shownLetterbox_{};
    std::vector<SDL_Rect> damage_;
    bool haveShown_ = false;
    engine::Color letterbox_ = engine::Color::Black();
};

}  // namespace backend
