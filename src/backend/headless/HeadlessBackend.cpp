/*
 * Runs the game without a window by drawing frames into a memory surface through SDL's software
 * renderer. Start sets up SDL, the surface, the renderer and the frame drawer in that order and
 * installs the capture and clipboard hooks; Present then draws each frame into the surface, and
 * Capture saves it. Shutdown undoes all of this and copes with a start that got only part of the
 * way.
 */
#include "backend/headless/HeadlessBackend.h"

#include <string>

#include "backend/sdl/SdlPlatform.h"
#include "engine/Clipboard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/ScreenCapture.h"

namespace backend {

HeadlessBackend::~HeadlessBackend() {
    Shutdown();
}

bool HeadlessBackend::Start(const engine::BackendOptions& options, engine::Scene& scene) {
    // Releases what an earlier start left, so starting twice leaks nothing.
    Shutdown();
    // SDL picks its video driver during initialisation, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Info(std::string("Headless video could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Each side falls back on its own: a width of 0 takes the reference width while a given height
    // is kept.
    const int w =
        options.windowWidth > 0 ? options.windowWidth : static_cast<int>(options.referenceResolution.x);
    const int h =
        options.windowHeight > 0 ? options.windowHeight : static_cast<int>(options.referenceResolution.y);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
    if (!renderer_) {
        engine::Log::Info(std::string("Offscreen renderer could not start: ") + SDL_GetError());
        Shutdown();
        return false;
    }
    frame_.Attach(renderer_);
    scene_ = &scene;
    frame_.ApplyScaler(scene, w, h);
    // Draws the scene afresh before saving, unlike Capture, which saves what was last drawn. The
    // hook holds this object, so Shutdown must clear it.
    engine::ScreenCapture::SetCapturer([this](const std::filesystem::path& png) {
        if (scene_) frame_.Draw(*scene_);
        return frame_.Save(png);
    });
    // No desktop to hand the text to: the log shows what would be copied.
    engine::Clipboard::SetSetter([](const std::string& text) {
        engine::Log::Info("Clipboard: " + text);
        return true;
    });
    return true;
}

void HeadlessBackend::PumpEvents() {
    SDL_Event e;
    // Empties SDL's queue and drops the events.
    while (SDL_PollEvent(&e)) {
    }
    if (scene_ && target_) frame_.ApplyScaler(*scene_, target_->w, target_->h);
}

void HeadlessBackend::Present(engine::Scene& scene) {
    if (!renderer_) return;
    scene_ = &scene;
    frame_.ApplyScaler(scene, target_->w, target_->h);
    frame_.Draw(scene);
}

bool HeadlessBackend::Capture(const std::filesystem::path& png) {
    if (!renderer_) {
        engine::Log::Info("Capture failed: the headless backend is not running (" + png.string() + ")");
        return false;
    }
    return frame_.Save(png);
}

void HeadlessBackend::Shutdown() {
    // The hooks are installed only once a renderer is attached, so a failed start does not clear
    // them.
    if (frame_.Attached()) {
        engine::ScreenCapture::SetCapturer({});
        engine::Clipboard::SetSetter({});
    }
    frame_.Detach();
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (target_) SDL_FreeSurface(target_);
    target_ = nullptr;
    scene_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

std::filesystem::path HeadlessBackend::DefaultDataPath() {
    std::filesystem::path path = SdlPlatform::PrefPath();
    return path.empty() ? engine::Backend::DefaultDataPath() : path;
}

std::filesystem::path HeadlessBackend::BasePath() {
    return SdlPlatform::BasePath();
}

}  // namespace backend
