// The levels screen opening: 50 tiles made from their template, each reading its level
// file and drawing its miniature, laid out and drawn, as the player sees it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/RunState.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/DrawListBuilder.h"
#include "flow/GameManager.h"
#include "flow/UiManager.h"
#include "progress/Scores.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/levelfile/GameUtils.h"
#include "scene/GameScene.h"
#include "shared/DateTime.h"

namespace {

// The resources to read: BARS_RESOURCES when set (a tree with level files), else the
// repository's.
std::string ResourceRoot() {
    const char* root = std::getenv("BARS_RESOURCES");
    return root && *root ? root : BARS_RESOURCE_DIR;
}

bool HasLevels() {
    return engine::Resources::LoadText(GameUtils::LevelPath(1, 1)).has_value();
}

// The whole game scene on the headless backend, its levels panel closed.
struct Game {
    engine::Scene scene;
    backend::HeadlessBackend backend;
    engine::SceneObject* levels = nullptr;
    Game() {
        engine::Log::SetSink([](std::string_view) {});
        engine::Resources::SetRoot(ResourceRoot());
        engine::Prefs::DeleteAll();
        // A quiet start: no consent card, first-level card or daily wheel over the screens.
        engine::Prefs::SetString("Language", "en");
        engine::Prefs::SetInt("result_gdpr_sdk", 1);
        engine::Prefs::SetInt("HowToPlayShown", 1);
        engine::Prefs::SetString(UITemplate::Scores::SAVE_KEY,
                                 "{\"LastSpin\":\"" + DateTime::Now().ToIso8601() + "\"}");
        engine::RunState::Reset();
        UITemplate::UiManager::ResetForTests();
        engine::RunState::Reset();
        engine::BackendOptions options;
        options.headless = true;
        backend.Start(options, scene);
        BuildGameScene(scene);
        for (int i = 0; i < 60; ++i) Frame();  // home is shown, the first swap is over
        levels = scene.Find("Canvas/Levels");
    }
    ~Game() {
        backend.Shutdown();
        engine::Log::SetSink({});
    }
    void Frame(bool draw = true) {
        backend.PumpEvents();
        scene.Tick(1.0 / 60.0);
        if (draw) backend.Present(scene);
    }
};

// Opening the screen, without drawing: the enabling frame (50 cards made from the
// template) and the next one (their first frame: 50 level files read, miniatures built),
// then the layout and draw list of the first drawn frame. The drawing itself is
// BM_LevelsScreenSteadyFrame.
void BM_LevelsScreenOpen(benchmark::State& state) {
    Game game;
    if (!HasLevels()) {
        state.SkipWithError("no level files (set BARS_RESOURCES to a resource tree with Levels/)");
        return;
    }
    engine::DrawList list;
    for (auto _ : state) {
        game.levels->SetActive(true);
        game.Frame(false);
        game.Frame(false);
        engine::DrawListBuilder::Build(game.scene, list);
        state.PauseTiming();
        game.levels->SetActive(false);
        game.Frame(false);  // the cards are destroyed at the end of this frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelsScreenOpen)->Unit(benchmark::kMillisecond);

// A frame of the open screen once everything is built: what scrolling costs per frame.
void BM_LevelsScreenSteadyFrame(benchmark::State& state) {
    Game game;
    if (!HasLevels()) {
        state.SkipWithError("no level files (set BARS_RESOURCES to a resource tree with Levels/)");
        return;
    }
    game.levels->SetActive(true);
    game.Frame();
    game.Frame();
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_LevelsScreenSteadyFrame)->Unit(benchmark::kMillisecond);

// The screen as a player sees it: the game in its Levels state at 720 x 1280 after the
// swap (home hidden), the first package with its first level open and the other 49
// locked, one whole frame (tick, draw list, drawing) at a time; /1 while the list scrolls.
void BM_LevelsStateFrame720x1280(benchmark::State& state) {
    Game game;
    if (!HasLevels()) {
        state.SkipWithError("no level files (set BARS_RESOURCES to a resource tree with Levels/)");
        return;
    }
    for (int i = 0; i < 150; ++i) game.Frame(false);  // the intro is over
    UITemplate::Scores::Instance().CurrentLevelGroupIndex = 0;
    UITemplate::GameManager::SetGameState(UITemplate::GameState::Levels);
    for (int i = 0; i < 60; ++i) game.Frame();  // the swap is over
    if (!game.levels->ActiveInHierarchy()) {
        state.SkipWithError("the Levels screen did not open");
        return;
    }
    if (state.range(0) == 0) {
        for (auto _ : state) game.Frame();
        return;
    }
    // Scrolling: the list glides up and down its whole length, 6.7 units a frame.
    engine::SceneObject* list = game.scene.Find("Canvas/Levels/Content/Viewport/LevelList");
    if (!list) {
        state.SkipWithError("no level list");
        return;
    }
    const float room = list->Rect().rect().height - list->Parent()->Rect().rect().height;
    float y = list->Rect().anchoredPosition().y, step = 6.7f;
    for (auto _ : state) {
        if (y + step < 0 || y + step > room) step = -step;
        y += step;
        list->Rect().SetAnchoredPosition({list->Rect().anchoredPosition().x, y});
        game.Frame();
    }
}
// Still, and scrolling.
BENCHMARK(BM_LevelsStateFrame720x1280)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same on the home screen, for comparison.
void BM_HomeScreenSteadyFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_HomeScreenSteadyFrame)->Unit(benchmark::kMillisecond);

// Reading and parsing the 50 level files of a package alone.
void BM_ReadFiftyLevelFiles(benchmark::State& state) {
    engine::Log::SetSink([](std::string_view) {});
    engine::Resources::SetRoot(ResourceRoot());
    if (!HasLevels()) {
        state.SkipWithError("no level files (set BARS_RESOURCES to a resource tree with Levels/)");
        return;
    }
    for (auto _ : state)
        for (int level = 1; level <= 50; ++level) {
            benchmark::DoNotOptimize(LevelLayout::Load(1, level).bars.size());
        }
    engine::Log::SetSink({});
}
BENCHMARK(BM_ReadFiftyLevelFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
