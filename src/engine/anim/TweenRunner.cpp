/*
 * Steps a scene's tweens in the Animate phase and ends them, by completion or by kill. Run uses up
 * the delay, begins the tween, advances it and applies the eased progress; at the end it goes
 * through Finish, as both kinds of Kill do. Finish marks the tween before running its closures, so
 * a callback that kills the same tween changes nothing. Ended tweens stay in the list until Run
 * erases them after its loop.
 */
#include "engine/anim/TweenRunner.h"

#include <algorithm>
#include <utility>

#include "engine/Contained.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/anim/TweenState.h"

namespace engine {
namespace {
bool Dead(const TweenState& t) {
    return t.finished || t.alive.expired();
}

// The tween's own code (reading its start, applying a step) runs contained: one that
// throws is logged and ends that tween without its callback; the other tweens go on.
template <class F>
bool Contain(TweenState& t, F&& f) {
    if (RunContained(std::forward<F>(f), "tween step")) return true;
    t.finished = true;
    t.onComplete = nullptr;
    return false;
}

bool Begin(TweenState& t) {
    // Set before `begin` runs, so a Finish reached from inside it does not begin the tween twice.
    t.started = true;
    return !t.begin || Contain(t, [&] { t.apply = t.begin(); });
}

void CallBack(TweenState& t) {
    // The last step may itself have destroyed the target, so `alive` is tested again here.
    if (!t.onComplete || t.alive.expired()) return;
    // Moved out so that it is released after the call, even if it captured a handle to its own
    // tween and so formed a cycle.
    auto callback = std::move(t.onComplete);
    t.onComplete = nullptr;
    RunContained(callback, "tween callback");
}
}  // namespace

void TweenRunner::Add(std::shared_ptr<TweenState> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenRunner::Finish(TweenState& t, bool complete) {
    if (t.finished) return;
    t.finished = true;
    if (!complete || t.alive.expired()) {
        t.onComplete = nullptr;
        return;
    }
    // A tween completed during its delay has not read its start yet and has no `apply` until Begin
    // makes one.
    if (!t.started && !Begin(t)) return;
    // The end gets exactly 1, not an eased value, so the tween lands on its target whatever the
    // curve returns.
    if (t.apply && !Contain(t, [&] { t.apply(1.0f); })) return;
    CallBack(t);
}

int TweenRunner::Kill(const void* target, bool complete) {
    int n = 0;
    // Callbacks may start tweens: work on a copy.
    auto list = tweens_;
    // Dead is tested at each turn because an earlier callback may have ended a later tween in the
    // copy.
    for (auto& t : list)
        if (t->target == target && !Dead(*t)) {
            Finish(*t, complete);
            ++n;
        }
    return n;
}

int TweenRunner::Count(const void* target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [&](const auto& t) { return t->target == target && !Dead(*t); }));
}

void TweenRunner::OnEnable() {
    hook_ = GetScene()->AddHook(Scene::Phase::Animate, [this] { Run(); });
}

// The list is kept: without the hook the tweens stand still, and they go on if the component is
// enabled again.
void TweenRunner::OnDisable() {
    if (Scene* s = GetScene()) s->RemoveHook(hook_);
    hook_ = 0;
}

void TweenRunner::Run() {
    // Tweens added by callbacks during the loop wait for the next Run. Adding may also move the
    // vector's storage, hence the index and the copied pointer.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];
        if (Dead(*t)) continue;
        float dt = t->unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
        if (t->delay > 0) {
            // Time left over from the delay counts towards the tween: a delay of 0.05 with a step
            // of 0.08 leaves 0.03 to advance.
            const float used = std::min(t->delay, dt);
            t->delay -= used;
            dt -= used;
            if (t->delay > 0) continue;
        }
        if (!t->started) Begin(*t);
        if (Dead(*t)) continue;
        t->elapsed += dt;
        if (t->elapsed >= t->duration) {
            Finish(*t, true);
            continue;
        }
        const float p = t->duration > 0 ? t->elapsed / t->duration : 1.0f;
        if (t->apply) Contain(*t, [&] { t->apply(Easing::Evaluate(t->ease, p)); });
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return Dead(*t); }),
                  tweens_.end());
}

}  // namespace engine
