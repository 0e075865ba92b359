#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {

// The live scene: a hidden root object whose children are the top-level objects, the
// per-frame lists, the routine scheduler and the deferred destroys. One frame (Tick):
//
//   1. time advances; callbacks posted from other threads run (MainThread)
//   2. Input hooks: the backend's events, then UI pointer events
//   3. Start of components that became live since the last frame
//   4. Update
//   5. routines due (NextFrame, WaitForSeconds, WaitForSecondsRealtime, awaited routines)
//   6. Animate hooks: animators, tweens, particles
//   7. LateUpdate
//   8. Layout hooks, then Draw hooks
//   9. EndOfFrame routines
//  10. deferred destroys
//  11. EndOfFrame hooks, then the durable flush of changed preferences (Prefs)
class Scene {
public:
    enum class Phase { Input, Animate, Layout, Draw, EndOfFrame };

    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene most recently created and still alive.
    static Scene* Current();

    SceneObject& Root() { return *root_; }
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* Find(std::string_view path) const { return root_->Find(path); }
    SceneObject* FindByName(std::string_view name) const { return root_->FindByName(name); }

    // The canvas the top-level rects resolve in, in canvas units (y up, origin lower-left).
    void SetCanvasSize(Vec2 size);
    Rect CanvasRect() const { return canvas_; }
    std::uint64_t CanvasStamp() const { return canvasStamp_; }

    int AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(int id);

    void Tick(double unscaledSeconds);
    bool InFrame() const { return inFrame_; }

    // For components and objects; not for game code.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutineState(const std::shared_ptr<RoutineState>& state);
    void OnComponentLive(Component& c);
    void OnComponentNotLive(Component& c);
    void OnComponentDestroyed(Component& c);
    void QueueDestroy(SceneObject& object);
    std::size_t UpdaterCount() const;
    std::size_t RoutineCount() const { return routines_.size(); }

private:
    struct Hook {
        int id;
        Phase phase;
        std::function<void()> fn;
    };
    void RunHooks(Phase phase);
    void RunStarts();
    void RunUpdates(std::vector<Component*>& list, bool late);
    void RunRoutines(bool endOfFrame);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);
    static std::string OwnerLabel(const Component& owner);
    void RunDestroys();
    static void Compact(std::vector<Component*>& list);

    std::unique_ptr<SceneObject> root_;
    Rect canvas_{0, 0, 720, 1280};
    std::uint64_t canvasStamp_ = 1;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::vector<Component*> updaters_, lateUpdaters_, pendingStart_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::pair<SceneObject*, std::weak_ptr<void>>> destroyQueue_;
    bool inFrame_ = false;
};

}  // namespace engine
