#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Vec2.h"

namespace engine {

class Scene;

struct BackendOptions {
    bool headless = false;
    std::string title = "Bars";
    Vec2 referenceResolution{720, 1280};
    int windowWidth = 0;  // 0: fit the display
    int windowHeight = 0;
};

// What the loop needs of a platform: events in, frames out. The SDL backend drives a
// real window; the headless one runs offscreen on a fixed step with the same drawing.
class Backend {
public:
    virtual ~Backend() = default;
    // False (after a log line) when the platform cannot start.
    virtual bool Start(const BackendOptions& options, Scene& scene) = 0;
    // Feeds this frame's input to engine::Input, pause notices to Application, and a
    // quit request (window closed) to Application::Quit.
    virtual void PumpEvents() = 0;
    // Seconds of the frame that is about to run (a fixed 1/60 when headless).
    virtual double FrameSeconds() = 0;
    // Builds and shows the frame of `scene` (after its Tick).
    virtual void Present(Scene& scene) = 0;
    // The last presented frame as a PNG file; false after a log line on failure.
    virtual bool Capture(const std::filesystem::path& png) = 0;
    virtual void Shutdown() = 0;
    // The per-user folder for saved data when --data-dir is not given.
    virtual std::filesystem::path DefaultDataPath();
    // The XDG data folder of the game, for tools that work on its data without a backend.
    static std::filesystem::path UserDataFolder();
    // The folder of the running executable (resources are found from it); empty when
    // the platform cannot tell.
    virtual std::filesystem::path BasePath() { return {}; }
};

// Defined by src/backend: the SDL window, or the headless offscreen target.
std::unique_ptr<Backend> CreateBackend(bool headless);
// Opens the sound device (a silent dummy one headless) as the engine's AudioDevice;
// false after a log line when there is none (sounds then stay silent).
bool StartAudio(bool headless);
void StopAudio();

}  // namespace engine
