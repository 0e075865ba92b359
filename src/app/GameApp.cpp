#include "app/GameApp.h"

#include <cstdio>
#include <limits>
#include <random>

#include "app/GameHooks.h"
#include "app/MonkeyCommand.h"
#include "app/StartupTrace.h"
#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

int GameApp::Run(const AppOptions& o, const std::string& version) {
    StartupTrace::Mark("main");
    Application::SetIdentity("Bars", version);
    Application::SetHeadlessLinks(o.headless);
    if (o.online) {
        Application::OverrideReachability(*o.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable);
    }
    Random::Seed(o.headless || o.seedGiven ? o.seed : std::random_device{}());

    Scene scene;
    std::unique_ptr<Backend> backend = CreateBackend(o.headless);
    StartupTrace::Mark("backend-created");
    if (auto root = Resources::RootBeside(backend->BasePath()); !root.empty()) Resources::SetRoot(root);
    ScriptRunner runner(scene, GameHooks::Make(*backend));
    GameHooks::RegisterCommands(runner);
    MonkeyCommand::Register(runner, o.seed);
    // A bad script is refused before anything opens.
    if (o.script && !runner.Load(*o.script)) {
        std::fprintf(stderr, "bars: %s\n", runner.Error().c_str());
        return 2;
    }
    if (o.monkey)
        runner.LoadText(std::string(MonkeyCommand::NAME) + " " + std::to_string(*o.monkey), "--monkey");
    const bool scripted = o.script || o.monkey;

    BackendOptions bo;
    bo.headless = o.headless;
    bo.title = Application::ProductName();
    bo.windowWidth = o.width;
    bo.windowHeight = o.height;
    // The store opens first: the window takes its remembered place from it.
    Application::SetPersistentDataPath(o.dataDir ? *o.dataDir : backend->DefaultDataPath());
    if (Application::PersistentDataPath().empty())
        Log::Info("No home folder to keep progress in; it is kept in memory only and will not be saved");
    Prefs::Open(Application::PersistentDataPath());
    StartupTrace::Mark("prefs-open");
    if (!backend->Start(bo, scene)) return 1;
    StartupTrace::Mark("backend-started");
    StartAudio(o.headless);
    StartupTrace::Mark("audio-started");
    scene.AddHook(Scene::Phase::EndOfFrame, [] { Prefs::FlushLater(); });

    // Pointer and keyboard events reach the UI through one event system.
    scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    if (o.gallery)
        GameHooks::BuildGallery(scene);
    else
        GameHooks::BuildGame(scene, o.ads);
    StartupTrace::Mark("scene-built");

    const double maxSeconds = o.maxSeconds.value_or(o.monkey     ? *o.monkey + 60.0
                                                    : o.headless ? 600.0
                                                                 : std::numeric_limits<double>::infinity());
    int status = 0;
    while (!Application::QuitRequested()) {
        backend->PumpEvents();
        if (scripted) {
            runner.BeforeFrame();
            if (runner.Finished()) break;
        }
        scene.Tick(backend->FrameSeconds());
        backend->Present(scene);
        if (Time::frameCount == 1) StartupTrace::Mark("first-frame");
        if (scripted) runner.AfterFrame();
        if (Time::unscaledTime >= maxSeconds) {
            std::fprintf(stderr, "bars: stopped after --max-seconds %g\n", maxSeconds);
            status = 1;
            break;
        }
    }
    if (scripted && runner.ExitCode() != 0) {
        std::fprintf(stderr, "%s\n", runner.Error().c_str());
        status = 1;
    }
    // Quitting goes through the pause notice, so what saves on pause saves now.
    StartupTrace::Mark("loop-left");
    // Its save is written on the saver thread while the sound device closes (SDL lets its
    // audio thread sleep out the last buffers), then waited for.
    Application::BeginQuitSequence();
    StopAudio();
    StartupTrace::Mark("audio-stopped");
    Prefs::FlushIfDirty();
    StartupTrace::Mark("saved");
    Resources::ForgetTemplates();  // before the drawing services they may hold go
    backend->Shutdown();
    StartupTrace::Mark("backend-shut");
    return status;
}
