#include "engine/Scene.h"
#include "engine/RunState.h"

#include <algorithm>
#include <exception>

#include "engine/Contained.h"
#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Slack for timed waits: float durations are not exact in binary (0.2f is a little
// more than 0.2), and a wait must not slip a whole frame for it.
constexpr double kWaitSlack = 1e-5;

Scene*& CurrentScene() {
    static Scene* current = nullptr;
    return current;
}
std::vector<Scene*>& AliveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
}  // namespace

Scene::Scene() : root_(std::make_unique<SceneObject>("Scene")) {
    RunState::SceneCreated();
    root_->scene_ = this;
    root_->Rect().Stretch();
    AliveScenes().push_back(this);
    CurrentScene() = this;
}

Scene::~Scene() {
    while (root_->ChildCount() > 0) SceneObject::DestroyImmediate(root_->Child(root_->ChildCount() - 1));
    for (auto& r : routines_)
        if (r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    auto& alive = AliveScenes();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
    CurrentScene() = alive.empty() ? nullptr : alive.back();
    // The run ends with its last scene: the statics behind the game's façades go with it.
    RunState::SceneDestroyed();
}

Scene* Scene::Current() {
    return CurrentScene();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    return SceneObject::Create(std::move(name), parent ? parent : root_.get());
}

void Scene::SetCanvasSize(Vec2 size) {
    if (size.x == canvas_.width && size.y == canvas_.height) return;
    canvas_ = Rect{0, 0, size.x, size.y};
    ++canvasStamp_;
    root_->Rect().MarkDirty();
}

int Scene::AddHook(Phase phase, std::function<void()> hook) {
    hooks_.push_back(Hook{nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void Scene::RemoveHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
                 hooks_.end());
}

void Scene::RunHooks(Phase phase) {
    // A hook may add or remove hooks; run the ones present now.
    std::vector<int> ids;
    for (const Hook& h : hooks_)
        if (h.phase == phase) ids.push_back(h.id);
    for (int id : ids) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end()) continue;
        auto fn = it->fn;
        RunContained(fn, "frame hook");
    }
}

void Scene::Tick(double unscaledSeconds) {
    inFrame_ = true;
    Time::Advance(unscaledSeconds);
    MainThread::Drain();
    Input::BeginFrame();
    RunHooks(Phase::Input);
    RunStarts();
    RunUpdates(updaters_, false);
    RunRoutines(false);
    RunHooks(Phase::Animate);
    RunUpdates(lateUpdaters_, true);
    RunHooks(Phase::Layout);
    RunHooks(Phase::Draw);
    RunRoutines(true);
    RunDestroys();
    RunHooks(Phase::EndOfFrame);
    Prefs::FlushLater();
    inFrame_ = false;
}

void Scene::RunStarts() {
    // By index, reading the list afresh each time: a Start may destroy components that
    // wait their turn (OnComponentDestroyed nulls them here). Those that become live
    // meanwhile are appended and start on the next frame.
    const std::size_t n = pendingStart_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i];
        pendingStart_[i] = nullptr;
        if (c && c->live_ && !c->started_ && !c->destroyed_) c->CallStart();
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scene::RunUpdates(std::vector<Component*>& list, bool late) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        late ? c->CallLateUpdate() : c->CallUpdate();
    }
    Compact(list);
}

void Scene::Compact(std::vector<Component*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

std::size_t Scene::UpdaterCount() const {
    return static_cast<std::size_t>(
        std::count_if(updaters_.begin(), updaters_.end(), [](auto* c) { return c; }));
}

void Scene::OnComponentLive(Component& c) {
    if (c.wantsUpdate_) updaters_.push_back(&c);
    if (c.wantsLateUpdate_) lateUpdaters_.push_back(&c);
    if (!c.started_) pendingStart_.push_back(&c);
}

void Scene::OnComponentNotLive(Component& c) {
    for (auto* list : {&updaters_, &lateUpdaters_})
        for (auto& p : *list)
            if (p == &c) p = nullptr;
}

void Scene::OnComponentDestroyed(Component& c) {
    OnComponentNotLive(c);
    for (auto& p : pendingStart_)
        if (p == &c) p = nullptr;
}

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->owner = &owner;
    h.promise().state = state;
    owner.routines_.push_back(state);
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void Scene::Resume(const std::shared_ptr<RoutineState>& state) {
    state->running = true;
    state->wait = RoutineWait::None;
    state->waitingOn.reset();
    state->handle.resume();
    state->running = false;
    if (state->handle.done() || state->stopRequested) {
        if (auto error = state->handle.promise().error) {
            // The owner may be gone (the routine destroyed it); then its label was kept.
            const std::string owner = state->owner ? OwnerLabel(*state->owner) : state->ownerLabel;
            RunContained([&] { std::rethrow_exception(error); }, [&] { return "routine of " + owner; });
        }
        Finish(*state);
    }
}

std::string Scene::OwnerLabel(const Component& owner) {
    return owner.TypeName() + " on '" + owner.Object().Name() + "'";
}

void Scene::Finish(RoutineState& state) {
    if (state.handle) state.handle.destroy();
    state.handle = {};
    state.wait = RoutineWait::Done;
    if (Component* owner = state.owner) {
        auto& list = owner->routines_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &state; }),
                   list.end());
    }
    state.owner = nullptr;
}

void Scene::StopRoutineState(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->Finished()) return;
    state->stopRequested = true;
    if (!state->running) {
        Finish(*state);
        return;
    }
    // Stopped from inside its own step: it ends when that step returns, and its owner
    // may be destroyed before then, so keep what the log would say of it.
    if (state->owner && state->ownerLabel.empty()) state->ownerLabel = OwnerLabel(*state->owner);
}

void Scene::RunRoutines(bool endOfFrame) {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->Finished() || s->running || s->stopRequested) continue;
        // Every wait but EndOfFrame lasts at least until the next frame, even a zero one.
        const bool later = !endOfFrame && s->suspendedFrame < Time::frameCount;
        bool due = false;
        switch (s->wait) {
            case RoutineWait::NextFrame:
                due = later;
                break;
            case RoutineWait::Seconds:
                due = later && Time::time + kWaitSlack >= s->resumeAt;
                break;
            case RoutineWait::SecondsRealtime:
                due = later && Time::unscaledTime + kWaitSlack >= s->resumeAt;
                break;
            case RoutineWait::EndOfFrame:
                due = endOfFrame;
                break;
            case RoutineWait::Other:
                due = !endOfFrame && (!s->waitingOn || s->waitingOn->Finished());
                break;
            default:
                break;
        }
        if (due) Resume(s);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->Finished(); }),
                    routines_.end());
}

void Scene::QueueDestroy(SceneObject& object) {
    destroyQueue_.emplace_back(&object, object.AliveToken());
}

void Scene::RunDestroys() {
    // OnDestroy may queue more; run until the queue is empty.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& [obj, token] : batch)
            if (!token.expired()) SceneObject::DestroyImmediate(obj);
    }
}

}  // namespace engine
