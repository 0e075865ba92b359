#include "backend/sdl/SdlBackend.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/sdl/SdlPlatform.h"
#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/UiSystem.h"

namespace backend {
namespace fs = std::filesystem;
namespace {
// The name of the OpenGL renderer behind `renderer` when it rasterises on the CPU.
std::string CpuRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return {};
    const std::string gl(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (gl.find(cpu) != std::string::npos) return gl;
    return {};
}

// An accelerated renderer with vsync, unless its driver rasterises on the CPU: it would
// draw every changed frame whole; our own software drawing sends only the changed rects.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* accelerated =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const bool haveAccelerated = accelerated != nullptr;
    if (!accelerated) {
        engine::Log::Info(std::string("No accelerated renderer (") + SDL_GetError() +
                          "); drawing in software");
    } else if (const std::string cpu = CpuRasteriser(accelerated); !cpu.empty()) {
        engine::Log::Info("The graphics driver draws on the CPU (" + cpu + "); drawing in software");
        SDL_DestroyRenderer(accelerated);
    } else {
        return accelerated;
    }
    // The window's own surface, not one presented through another renderer, so an update
    // of a few rects sends just those; where the video driver has none, SDL's own choice.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (!software) software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!software && haveAccelerated) {
        engine::Log::Info("No software renderer either; drawing on the CPU through the graphics driver");
        software = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    return software;
}
}  // namespace

SdlBackend::~SdlBackend() {
    Shutdown();
}

bool SdlBackend::Start(const engine::BackendOptions& options, engine::Scene& scene) {
    Shutdown();
    // Touch arrives as fingers; no mouse copies of touches, no touch copies of the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Info(std::string("Video could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    padStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padStarted_) engine::Log::Info(std::string("Game controllers unavailable: ") + SDL_GetError());

    const float aspect = options.referenceResolution.y > 0
                             ? options.referenceResolution.x / options.referenceResolution.y
                             : 720.0f / 1280.0f;
    int w = options.windowWidth, h = options.windowHeight;
    if (w <= 0 || h <= 0) {
        // Portrait, as tall as the desktop comfortably allows, never above the reference.
        SDL_Rect usable{0, 0, 720, 1280};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 800, 900};
        h = std::min(static_cast<int>(options.referenceResolution.y), usable.h * 9 / 10);
        w = static_cast<int>(static_cast<float>(h) * aspect);
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    restoreFullScreen_ = false;
    if (options.windowWidth <= 0 || options.windowHeight <= 0) RestoreWindow(x, y, w, h);
    const std::string title = options.title.empty() ? engine::Application::ProductName() : options.title;
    window_ = SDL_CreateWindow(title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::Log::Info(std::string("Window could not be created: ") + SDL_GetError());
        Shutdown();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    renderer_ = CreateRenderer(window_);
    if (!renderer_) {
        engine::Log::Info(std::string("Renderer could not be created: ") + SDL_GetError());
        Shutdown();
        return false;
    }
    SetIcon();
    NoteWindowedRect();
    if (restoreFullScreen_ && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
        engine::Screen::SetFullScreen(true);
    if (padStarted_) gamepad_.OpenAll();
    frame_.Attach(renderer_);
    scene_ = &scene;
    UpdateSizes();
    engine::ScreenCapture::SetCapturer([this](const fs::path& png) {
        if (scene_) frame_.Draw(*scene_);
        return frame_.Save(png);
    });
    engine::Clipboard::SetSetter([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        engine::Log::Info(std::string("Clipboard: ") + SDL_GetError());
        return false;
    });
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

// Uses the first .png found in the Icon directory, and an .svg when there is no .png. Extensions
// are compared exactly, so "ICON.PNG" is passed over. A missing directory or icon is silent; a
// file that fails to load is logged.
void SdlBackend::SetIcon() {
    std::error_code ec;
    const fs::path dir = engine::Resources::Root() / "Icon";
    if (!fs::is_directory(dir, ec)) return;
    fs::path png, svg;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".png" && png.empty()) png = entry.path();
        if (ext == ".svg" && svg.empty()) svg = entry.path();
    }
    SDL_Surface* icon = nullptr;
    if (!png.empty()) {
        icon = IMG_Load(png.string().c_str());
    } else if (!svg.empty()) {
        if (SDL_RWops* rw = SDL_RWFromFile(svg.string().c_str(), "rb")) {
            icon = IMG_LoadSizedSVG_RW(rw, 256, 256);
            // The sized SVG loader leaves the stream open, so it is closed here whether or not the
            // load worked.
            SDL_RWclose(rw);
        }
    }
    if (!icon) {
        if (!png.empty() || !svg.empty())
            engine::Log::Info(std::string("Window icon not loaded: ") + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
}

void SdlBackend::UpdateSizes() {
    if (!window_ || !renderer_) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_) != 0) {
        pixelWidth_ = ww;
        pixelHeight_ = wh;
    }
    if (scene_) frame_.ApplyScaler(*scene_, pixelWidth_, pixelHeight_);
    SDL_DisplayMode mode{};
    refreshRate_ = SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
                           mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60.0;
    input_.SetSizes(ww, wh, pixelWidth_, pixelHeight_);
    input_.SetTransform(engine::UiSystem::Transform());
}

void SdlBackend::ToggleFullScreen() {
    const bool full = engine::Screen::fullScreen();
    if (!full) {
        // Has to run before the window is stretched to the screen below, or the size to return to
        // would be lost.
        NoteWindowedRect();
        // Without a window manager nothing honours the full-screen request, yet SDL takes
        // the screen's size as the window's: make the window that size first, itself.
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        // The place and size it had; a window manager may have restored them already.
        if (windowed_.w > 0 && windowed_.h > 0) {
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }
    engine::Screen::SetFullScreen(!full);
    // Applied at once instead of waiting for the size event, so the next frame already fits.
    UpdateSizes();
}

void SdlBackend::UpdatePause() {
    // The three reasons are kept apart because they end separately. A window minimised and then
    // restored without focus has minimised_ false but unfocused_ true, and stays paused until
    // focus returns.
    engine::Application::NotifyPause(hidden_ || minimised_ || unfocused_);
}

void SdlBackend::PumpEvents() {
    if (!window_) return;
    SDL_Event e;
    // The loop sleeps until input arrives or the next frame is due: one display refresh
    // after the last frame began (a present that waits for the refresh has used that time
    // up already), two after a frame that drew nothing, so a screen that is still, or whose
    // picture changes only now and then, ticks at half the rate. Timers, routines and
    // tweens run on in real time either way; input is handled at once.
    const double refreshes = idle_ ? 2.0 : 1.0;
    const double due = static_cast<double>(lastCounter_) +
                       refreshes * static_cast<double>(SDL_GetPerformanceFrequency()) / refreshRate_;
    const double waitMs = (due - static_cast<double>(SDL_GetPerformanceCounter())) * 1000.0 /
                          static_cast<double>(SDL_GetPerformanceFrequency());
    for (bool have = waitMs >= 1.0 ? SDL_WaitEventTimeout(&e, static_cast<int>(waitMs)) != 0
                                   : SDL_PollEvent(&e) != 0;
         have; have = SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                engine::Application::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                hidden_ = true;
                UpdatePause();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                hidden_ = false;
                UpdatePause();
                break;
            case SDL_WINDOWEVENT:
                exposed_ = true;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_HIDDEN:
                        hidden_ = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        hidden_ = false;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        unfocused_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        unfocused_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        UpdateSizes();
                        NoteWindowedRect();
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        NoteWindowedRect();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        engine::Application::Quit();
                        break;
                    default:
                        break;
                }
                UpdatePause();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullScreen();
                input_.Handle(e);
                break;
            default:
                if (!gamepad_.Handle(e)) input_.Handle(e);
                break;
        }
    }
    // A scaler rule changed during the last frame takes effect now.
    if (scene_ && engine::CanvasScaler::NeedsApply(*scene_)) UpdateSizes();
}

double SdlBackend::FrameSeconds() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // A frame after a stall (a dragged window, a breakpoint) counts as a short one.
    return std::clamp(seconds, 0.0, 0.1);
}

void SdlBackend::Present(engine::Scene& scene) {
    if (!renderer_) return;
    if (scene_ != &scene) {
        scene_ = &scene;
        UpdateSizes();
    }
    // A frame that is the same as the one shown is neither drawn nor presented; on a
    // software renderer, whose target is the window's own surface and keeps its pixels,
    // only the changed rects are drawn and sent to the screen.
    if (exposed_) frame_.ForgetShown();
    exposed_ = false;
    const SdlFrame::Change change = frame_.DrawChanges(scene);
    idle_ = change == SdlFrame::Change::None;
    if (change == SdlFrame::Change::Part) {
        const std::vector<SDL_Rect>& rects = frame_.Damage();
        SDL_RenderFlush(renderer_);
        if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0) return;
        SDL_RenderPresent(renderer_);  // no surface to update: present as usual
    } else if (change == SdlFrame::Change::All) {
        SDL_RenderPresent(renderer_);
    }
}

bool SdlBackend::Capture(const fs::path& png) {
    if (!renderer_) {
        engine::Log::Info("Capture failed: no window (" + png.string() + ")");
        return false;
    }
    // The back buffer is undefined after presenting: draw the last frame again.
    frame_.Redraw();
    return frame_.Save(png);
}

// Changes its arguments just where stored values are usable; otherwise the caller's centred place
// and default size stand. The full-screen flag is read only after the size has passed its checks.
void SdlBackend::RestoreWindow(int& x, int& y, int& w, int& h) {
    using engine::Prefs;
    if (!Prefs::HasKey("WindowWidth") || !Prefs::HasKey("WindowHeight")) return;
    const int sw = Prefs::GetInt("WindowWidth"), sh = Prefs::GetInt("WindowHeight");
    // Refuses sizes under the window's minimum or absurdly large ones, as a damaged store might
    // hold.
    if (sw < 180 || sh < 320 || sw > 16384 || sh > 16384) return;
    w = sw;
    h = sh;
    // The old place only when its top-left corner is still on a display.
    const SDL_Point corner{Prefs::GetInt("WindowX"), Prefs::GetInt("WindowY")};
    // A stored corner of (2000, 100) from a second screen since unplugged lies outside a single
    // 1920-wide display: the window keeps its size but opens centred.
    for (int d = 0; Prefs::HasKey("WindowX") && d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
            x = corner.x;
            y = corner.y;
            break;
        }
    }
    restoreFullScreen_ = Prefs::GetInt("WindowFullScreen") != 0;
}

void SdlBackend::NoteWindowedRect() {
    // Full-screen and minimised windows do not have the place the user chose, so the last good
    // rectangle is kept. Desktop full screen includes the SDL_WINDOW_FULLSCREEN bit, so this mask
    // catches it too.
    if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED))) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

void SdlBackend::RememberWindow() {
    using engine::Prefs;
    // Needs a live window for the flags below, which is why Shutdown calls it first. The rectangle
    // saved is the windowed one even when closing in full screen; the state goes in its own key.
    if (!window_ || windowed_.w <= 0 || windowed_.h <= 0) return;
    Prefs::SetInt("WindowX", windowed_.x);
    Prefs::SetInt("WindowY", windowed_.y);
    Prefs::SetInt("WindowWidth", windowed_.w);
    Prefs::SetInt("WindowHeight", windowed_.h);
    Prefs::SetInt("WindowFullScreen", (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) ? 1 : 0);
    Prefs::FlushIfDirty();
}

// Can run after a Start that failed halfway, and more than once: each step checks its handle or
// flag and then clears it. The order matters, with users going before what they use: controllers,
// frame services, renderer, window, then the video subsystem.
void SdlBackend::Shutdown() {
    RememberWindow();
    gamepad_.CloseAll();
    if (padStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padStarted_ = false;
    // An attached frame means Start got as far as the hooks. A backend that did not leaves the
    // installed ones alone.
    if (frame_.Attached()) {
        engine::ScreenCapture::SetCapturer({});
        engine::Clipboard::SetSetter({});
    }
    // The render device works on renderer_, so it has to go before the renderer is destroyed.
    frame_.Detach();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    scene_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

std::filesystem::path SdlBackend::DefaultDataPath() {
    // Falls back to the engine's own default when SDL offers no path.
    std::filesystem::path path = SdlPlatform::PrefPath();
    return path.empty() ? engine::Backend::DefaultDataPath() : path;
}

std::filesystem::path SdlBackend::BasePath() {
    return SdlPlatform::BasePath();
}

}  // namespace backend
