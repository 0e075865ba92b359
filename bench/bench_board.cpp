// The puzzle board: a gameplay frame, a level load and board build, and a drag event.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/RunState.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "puzzle/Bar.h"
#include "puzzle/BarRegion.h"
#include "puzzle/BoardBuilder.h"
#include "puzzle/levelfile/GameUtils.h"
#include "scene/GameScene.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::Vec2;

// 7 x 7 with 14 bars (the red bar on row 4), written as a level file of world 1.
constexpr const char* kLevel =
    R"({"move": 12, "matrix": 7, "bars": "A A A B C C D . E F F B - G D . E 0 0 H - G I . )"
    R"(J J - H K K I . L - - - N - I . L - - - N - - . - - - - - - -"})";

// A resource folder holding the level, and the game's sprites read through it.
const fs::path& LevelRoot() {
    static const fs::path root = [] {
        const fs::path dir = fs::temp_directory_path() / "bars_bench_board";
        fs::create_directories(dir / "Levels" / "world1");
        std::ofstream(dir / "Levels" / "world1" / "level_1.json") << kLevel;
        return dir;
    }();
    return root;
}

// The pictures the board draws after a load, loaded (and cached) from the game's resources.
void PreloadSprites() {
    for (const char* mark :
         {"ring", "dot", "plus", "stripes", "square", "triangle", "diamond", "dots2", "arrow"})
        engine::Sprite::Load(std::string("Sprites/Bars/Marks/mark_") + mark);
    engine::Sprite::Load("Sprites/Board/board_cell");
}

// A board in a bare scene, or in the game's own scene when `wholeScene` is set (its
// GamePlay panel's content holds the board), on the headless backend so pictures load;
// frames build the draw list but draw no pixels (that is bench_render's part).
struct Stage {
    engine::Scene scene;
    backend::HeadlessBackend backend;
    std::shared_ptr<UITemplate::LevelGroup> group = std::make_shared<UITemplate::LevelGroup>();
    BarRegion* board = nullptr;
    engine::EventSystem* events = nullptr;
    engine::DrawList list;

    explicit Stage(bool wholeScene) {
        engine::Log::SetSink([](std::string_view) {});
        engine::Time::Reset();
        engine::Prefs::DeleteAll();
        engine::RunState::Reset();
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        engine::BackendOptions backendOptions;
        backendOptions.headless = true;
        backend.Start(backendOptions, scene);
        PreloadSprites();
        SceneObject* holder = nullptr;
        if (wholeScene) {
            BuildGameScene(scene);
            scene.Tick(1.0 / 60.0);
            holder = scene.Find("Canvas/GamePlay/Content");
        }
        if (!holder) {
            holder = scene.CreateObject("Holder");
            holder->Rect().Place({0.5f, 0.5f}, {690, 690});
        }
        if (!UITemplate::GamePresets::Instance)
            scene.CreateObject("Presets")->AddComponent<UITemplate::GamePresets>();
        UITemplate::GamePresets::Instance->Difficulties = {group};
        events = engine::EventSystem::Current();
        if (!events) events = scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        BoardBuilder::Options options;
        options.moveText = SceneObject::Create("Moves", holder)->AddComponent<engine::Text>();
        board = BoardBuilder::BuildBoard(holder, options);
        engine::Resources::SetRoot(LevelRoot());
        UITemplate::Scores::Instance().CurrentLevelIndex = 1;
        if (wholeScene) {
            // After the home screen's entrance, swap to the gameplay screen.
            for (int i = 0; i < 600 && UITemplate::GameManager::GetBlockChangeGameState(); ++i)
                scene.Tick(1.0 / 60.0);
            UITemplate::GameManager::SetGameState(UITemplate::GameState::GamePlay);
            for (int i = 0; i < 600 && UITemplate::GameManager::GetBlockChangeGameState(); ++i)
                scene.Tick(1.0 / 60.0);
        }
        for (int i = 0; i < 30; ++i) scene.Tick(1.0 / 60.0);
    }
    ~Stage() {
        backend.Shutdown();
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        engine::Log::SetSink({});
    }
    void Frame() {
        scene.Tick(1.0 / 60.0);
        list.Clear();
        engine::DrawListBuilder::Build(scene, list);
    }
};

// One gameplay frame while a bar is being dragged: input, update, routines, tweens,
// layout and the draw list of the whole canvas.
void RunFrames(benchmark::State& state, bool wholeScene) {
    Stage s(wholeScene);
    if (s.board->BarsInOrder().size() != 14) {
        state.SkipWithError("level not loaded");
        return;
    }
    Bar& h = *s.board->FindBar("H");  // vertical, room to move
    const Vec2 from = h.Rect().WorldCenter();
    engine::Input::PushPointer({engine::PointerAction::Down, from, 0});
    s.Frame();
    int i = 0;
    for (auto _ : state) {
        const float dy = static_cast<float>(i++ % 40) * 2.0f - 40.0f;
        engine::Input::PushPointer({engine::PointerAction::Move, from + Vec2{0, dy}, 0});
        s.Frame();
        benchmark::DoNotOptimize(s.list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(s.list.Vertices().size());
    state.counters["objects"] = static_cast<double>(s.scene.Root().ChildCount());
}

void BM_GameplayFrame7x7(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_GameplayFrame7x7)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrame7x7WholeScene(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_GameplayFrame7x7WholeScene)->Unit(benchmark::kMicrosecond);

// The same scene and state with the board's holder switched off: what the rest of the
// gameplay screen costs per frame, for comparison.
void BM_WholeSceneFrameWithoutBoard(benchmark::State& state) {
    Stage s(true);
    s.board->Object().Parent()->SetActive(false);
    for (auto _ : state) {
        s.Frame();
        benchmark::DoNotOptimize(s.list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(s.list.Vertices().size());
}
BENCHMARK(BM_WholeSceneFrameWithoutBoard)->Unit(benchmark::kMicrosecond);

// Restart: read and parse the level file, destroy and spawn 14 bars, limits, labels,
// colours (the grid is kept: same side).
void BM_LoadLevel7x7(benchmark::State& state) {
    Stage s(false);
    for (auto _ : state) {
        s.board->LoadLevel();
        benchmark::DoNotOptimize(s.board->redBar);
        state.PauseTiming();
        s.Frame();  // as in the game, frames pass between two loads
        state.ResumeTiming();
    }
    state.counters["bars"] = static_cast<double>(s.board->BarsInOrder().size());
}
BENCHMARK(BM_LoadLevel7x7)->Unit(benchmark::kMicrosecond);

// The grid text of a level grouped into bars: 10,000 one-cell bars, each its own key (a
// hostile file; the level is refused later for leaving the board, but is read first).
void BM_GroupGridOfManyKeys(benchmark::State& state) {
    std::string grid;
    for (int i = 0; i < 10000; ++i) {
        if (i > 0) grid += i % 100 == 0 ? " . " : " ";
        grid += 'k';
        grid += std::to_string(i);
    }
    for (auto _ : state) benchmark::DoNotOptimize(GameUtils::GetBarsFromText(grid));
    state.counters["bytes"] = static_cast<double>(grid.size());
}
BENCHMARK(BM_GroupGridOfManyKeys)->Unit(benchmark::kMillisecond);

// The board built into a fresh holder and its level loaded (templates, frame, gate,
// 49 grid cells, 14 bars).
void BM_BuildBoardAndLoad7x7(benchmark::State& state) {
    Stage s(false);
    SceneObject* holder = s.scene.CreateObject("Holder2");
    holder->Rect().Place({0.5f, 0.5f}, {690, 690});
    for (auto _ : state) {
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        BarRegion* board = BoardBuilder::BuildBoard(holder);
        engine::Resources::SetRoot(LevelRoot());
        board->LoadLevel();
        benchmark::DoNotOptimize(board->redBar);
        state.PauseTiming();
        SceneObject::DestroyImmediate(holder->Child(0));
        s.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildBoardAndLoad7x7)->Unit(benchmark::kMicrosecond);

// One pointer move of a drag, from the event to the bar's new position: the raycast,
// the event system's dispatch, the bar's move and clamp.
void BM_DragEvent(benchmark::State& state) {
    Stage s(false);
    Bar& h = *s.board->FindBar("H");
    const Vec2 from = h.Rect().WorldCenter();
    s.events->ProcessPointer({engine::PointerAction::Down, from, 0});
    s.events->ProcessPointer({engine::PointerAction::Move, from + Vec2{0, 20}, 0});
    int i = 0;
    for (auto _ : state) {
        const float dy = static_cast<float>(i++ % 40) * 2.0f - 40.0f;
        s.events->ProcessPointer({engine::PointerAction::Move, from + Vec2{0, dy}, 0});
        benchmark::DoNotOptimize(h.Rect().localPosition());
    }
    if (!h.Dragging()) state.SkipWithError("the bar was not dragged");
}
BENCHMARK(BM_DragEvent)->Unit(benchmark::kNanosecond);

}  // namespace
