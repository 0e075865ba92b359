// Per-frame costs of the animation and layout machinery at sizes the game reaches:
// a screen of animated panels, a coin burst, staggered tweens, a level grid.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutDriver.h"

namespace {

void BM_CurveEvaluate(benchmark::State& state) {
    engine::AnimationCurve curve;
    // Keys are 0.1 apart and added in rising time order: 4 keys sit at 0, 0.1, 0.2 and 0.3.
    for (int i = 0; i < state.range(0); ++i) curve.AddKey({i * 0.1f, static_cast<float>(i % 7), 1, -1});
    float t = 0, sum = 0;
    for (auto _ : state) {
        sum += curve.Evaluate(t);
        t += 0.013f;
        // The wrap lies one spacing past the last key. With 4 keys the last is at 0.3 while t runs
        // up to 0.4, so about a quarter of the samples fall past the end of the curve.
        if (t > state.range(0) * 0.1f) t = 0;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CurveEvaluate)->Arg(4)->Arg(64);

// One frame of a scene whose panels each run an animator with a three-curve clip.
void BM_AnimatorFrame(benchmark::State& state) {
    // The clock is shared by the whole process, so it is reset to keep time from an earlier
    // benchmark out of this one.
    engine::Time::Reset();
    engine::Scene scene;
    // One clip is shared by all the animators. It loops because its curves end at 0.3 s, about 18
    // frames in; played once, it would leave little to measure after that.
    auto clip = std::make_shared<engine::AnimationClip>("Show", engine::AnimationClip::Wrap::Loop);
    clip->SetCurve("", engine::AnimProperty::AnchoredX, engine::AnimationCurve::Linear(0, -100, 0.3f, 0));
    clip->SetCurve("", engine::AnimProperty::ScaleX, engine::AnimationCurve::EaseInOut(0, 0.95f, 0.3f, 1));
    clip->SetCurve("Title", engine::AnimProperty::ColorA, engine::AnimationCurve::Linear(0, 0, 0.3f, 1));
    for (int i = 0; i < state.range(0); ++i) {
        auto* panel = scene.CreateObject("Panel" + std::to_string(i));
        scene.CreateObject("Title", panel);
        auto* a = panel->AddComponent<engine::Animator>();
        a->AddState("Show", clip);
    }
    for (auto _ : state) scene.Tick(1.0 / 60);
    // Counts panels, not frames, so the rates for 16 and 128 panels compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(16)->Arg(128);

void BM_ParticlesSimulate(benchmark::State& state) {
    engine::Scene scene;
    engine::Random::Seed(7);
    auto* ps = scene.CreateObject("Coins")->AddComponent<engine::ParticleSystem>();
    ps->Stop(true);
    ps->maxParticles = static_cast<int>(state.range(0));
    // At 1/60 s a step, 1e6 s is 60 million steps, so the particles of the one burst outlive the
    // run and the load stays steady.
    ps->startLifetime = {1e6f, 1e6f};
    ps->gravity = {0, -900};
    ps->Emit(static_cast<int>(state.range(0)));
    engine::DrawList list;
    for (auto _ : state) {
        ps->Simulate(1.0f / 60);
        list.Clear();
        ps->Populate(list, 1);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticlesSimulate)->Arg(50)->Arg(500);

void BM_TweenFrame(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < state.range(0); ++i)
        objects.push_back(scene.CreateObject(std::string("T").append(std::to_string(i))));
    for (auto _ : state) {
        state.PauseTiming();
        // Topping up runs with the timer paused and skips objects that still have a tween, so the
        // timed tick has one to advance on every object.
        for (auto* o : objects)
            if (engine::Tween::Count(*o) == 0) engine::Tween::MoveBy(*o, {300, 0}, 600);
        state.ResumeTiming();
        scene.Tick(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(32)->Arg(256);

// The level screen: a five-column grid of tiles laid out each frame.
void BM_LayoutGrid(benchmark::State& state) {
    engine::Scene scene;
    auto* grid = scene.CreateObject("Grid");
    grid->Rect().Place({0.5f, 0.5f}, {690, 1000});
    auto* g = grid->AddComponent<engine::GridLayoutGroup>();
    g->cellSize = {120, 140};
    g->spacing = {12, 12};
    g->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Five columns take 5 x 120 + 4 x 12 = 648 of the 690 width. 30 tiles make 6 rows, 900 high;
    // 200 make 40 rows, 6068 high, far past the grid's own 1000.
    g->constraintCount = 5;
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("Tile" + std::to_string(i), grid);
    for (auto _ : state) engine::LayoutDriver::Run(scene);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutGrid)->Arg(30)->Arg(200);

}  // namespace
