// Engine core costs: one frame of a scene of typical size, events, posted callbacks and
// the durable preference save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace {

class Spinner : public engine::Cloneable<Spinner> {
public:
    Spinner() { WantsUpdate(); }
    float angle = 0;

protected:
    void Update() override {
        angle += 90.0f * engine::Time::deltaTime;
        if (angle > 360.0f) angle -= 360.0f;
    }
};
// A component with no per-frame work: it must cost nothing in a frame.
class Label : public engine::Cloneable<Label> {};

// 2,000 objects (20 panels of 99 children) of which 500 update every frame.
void BM_SceneTick(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    int objects = 0, updaters = 0;
    for (int p = 0; p < 20; ++p) {
        engine::SceneObject* panel = scene.CreateObject("Panel" + std::to_string(p));
        ++objects;
        for (int c = 0; c < 99; ++c) {
            engine::SceneObject* child = engine::SceneObject::Create("Item" + std::to_string(c), panel);
            ++objects;
            if (objects % 4 == 0 && updaters < 500) {
                child->AddComponent<Spinner>();
                ++updaters;
            } else {
                child->AddComponent<Label>();
            }
        }
    }
    scene.Tick(1.0 / 60);  // the starts
    for (auto _ : state) scene.Tick(1.0 / 60);
    state.counters["objects"] = objects;
    state.counters["updaters"] = static_cast<double>(scene.UpdaterCount());
}
BENCHMARK(BM_SceneTick)->Unit(benchmark::kMicrosecond);

struct Listener {
    long sum = 0;
    void OnValue(int v) { sum += v; }
};

void BM_EventRaise10(benchmark::State& state) {
    engine::Event<int> event;
    std::vector<Listener> listeners(10);
    for (auto& l : listeners) event.Add<&Listener::OnValue>(&l);
    int v = 0;
    for (auto _ : state) {
        event.Raise(++v);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners[9].sum);
}
BENCHMARK(BM_EventRaise10);

void BM_Post10000AndDrain(benchmark::State& state) {
    long sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) engine::MainThread::Post([&sum, i] { sum += i; });
        engine::MainThread::Drain();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Post10000AndDrain)->Unit(benchmark::kMicrosecond);

// A 200-key store in the temporary folder.
std::filesystem::path OpenBenchStore() {
    engine::Log::SetSink([](std::string_view) {});
    const auto dir =
        std::filesystem::temp_directory_path() / ("bars-bench-prefs-" + std::to_string(::getpid()));
    engine::Prefs::Open(dir);
    for (int k = 0; k < 200; ++k) {
        const std::string key = "key_" + std::to_string(k);
        if (k % 3 == 0) engine::Prefs::SetInt(key, k * 7);
        if (k % 3 == 1) engine::Prefs::SetFloat(key, static_cast<float>(k) * 0.25f);
        if (k % 3 == 2) engine::Prefs::SetString(key, "value number " + std::to_string(k));
    }
    return dir;
}

void CloseBenchStore(const std::filesystem::path& dir) {
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
    engine::Log::SetSink({});
}

// Report only: the time is mostly the two fsyncs, which depend on the disk.
void BM_PrefsSave200Keys(benchmark::State& state) {
    const auto dir = OpenBenchStore();
    for (auto _ : state)
        if (!engine::Prefs::Save()) state.SkipWithError("save failed");
    CloseBenchStore(dir);
}
BENCHMARK(BM_PrefsSave200Keys)->Unit(benchmark::kMicrosecond);

// What the frame in which progress changes pays: one change and the hand-over of a
// snapshot to the saver thread, which writes it meanwhile (newer snapshots coalesce).
void BM_PrefsChangeAndFlushLater200Keys(benchmark::State& state) {
    const auto dir = OpenBenchStore();
    engine::Prefs::Save();
    int n = 0;
    for (auto _ : state) {
        engine::Prefs::SetInt("key_0", ++n);
        engine::Prefs::FlushLater();
    }
    engine::Prefs::FlushIfDirty();
    if (engine::Prefs::GetInt("key_0") != n) state.SkipWithError("the last change was lost");
    CloseBenchStore(dir);
}
BENCHMARK(BM_PrefsChangeAndFlushLater200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
