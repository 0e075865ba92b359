#pragma once
// Shared helpers of the engine tests: a fresh scene with reset clocks, captured log
// lines, and a probe component that writes its lifecycle into a journal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace enginetest {

// A scratch folder of this process: tests run as parallel processes (and several
// builds may run at once), so a fixed name would be shared between them.
inline std::filesystem::path ScratchFolder(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
}

// Ordered notes of what ran, e.g. "A.Awake", "B.Update".
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
    // The notes that start with `prefix` (e.g. "A."), in order.
    std::vector<std::string> Of(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    std::size_t CountOf(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
    std::string Joined() const {
        std::string s;
        for (const auto& l : lines) s += (s.empty() ? "" : " ") + l;
        return s;
    }
};

// Writes "<tag>.<Callback>" for each lifecycle call; each callback can run an action.
class Probe : public engine::Cloneable<Probe> {
public:
    using Action = std::function<void(Probe&)>;
    Probe(std::string tag, Journal* journal, bool update = false, bool lateUpdate = false)
        : tag_(std::move(tag)), journal_(journal) {
        if (update) WantsUpdate();
        if (lateUpdate) WantsLateUpdate();
    }
    Probe(const Probe&) = default;

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    Action onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    int updates = 0;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        ++updates;
        Note("Update", onUpdate);
    }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* what, const Action& action) {
        if (journal_) journal_->Add(tag_ + "." + what);
        if (action) action(*this);
    }
    std::string tag_;
    Journal* journal_;
};

// A fresh scene per test, clocks and input reset, log lines captured.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Application::ResetForTests();
        engine::MainThread::Drain();
        engine::Log::SetSink([this](std::string_view line) { logs.emplace_back(line); });
        scene = std::make_unique<engine::Scene>();
    }
    void TearDown() override {
        scene.reset();
        engine::Log::SetSink({});
        engine::Time::Reset();
    }
    void Tick(int frames = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) scene->Tick(seconds);
    }
    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scene->CreateObject(name, parent);
    }
    std::size_t LogsContaining(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& l : logs) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    Journal journal;
    std::vector<std::string> logs;
    std::unique_ptr<engine::Scene> scene;
};

}  // namespace enginetest
