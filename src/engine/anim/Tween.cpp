/*
 * Builds tweens and the handles that control them. Each factory gives Make a two-stage function:
 * the outer stage reads the start value and returns the inner one, which applies a progress value
 * p to the target. Make stores it in a TweenState shared by the scene's TweenRunner and the
 * returned handle, so the chained setters change the very state the runner holds. A handle without
 * state is valid, and its methods do nothing or return zero or false.
 */
#include "engine/anim/Tween.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SceneService.h"
#include "engine/anim/TweenRunner.h"
#include "engine/anim/TweenState.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

// Without a scene or a runner the result is an empty handle, which callers can still chain on; a
// callback given to it is simply dropped. Negative durations become 0.
Tween Tween::Make(SceneObject& target, float duration, std::function<std::function<void(float)>()> begin) {
    Scene* scene = target.GetScene();
    if (!scene) {
        Log::Info("Tween not started: '" + target.Name() + "' is not in a scene");
        return Tween{};
    }
    TweenRunner* runner = SceneService<TweenRunner>(*scene);
    if (!runner) return Tween{};
    auto state = std::make_shared<TweenState>();
    state->target = &target;
    // The raw target pointer cannot tell whether the object still exists; this token expires with
    // it, and IsActive relies on that.
    state->alive = target.AliveToken();
    state->duration = duration > 0 ? duration : 0;
    state->begin = std::move(begin);
    runner->Add(state);
    return Tween(std::move(state));
}

// An offset of {300, 400} at speed 1000 covers 500 units, so it lasts 0.5 seconds. A speed of zero
// or less skips the division and gives duration 0.
Tween Tween::MoveBy(SceneObject& target, Vec2 offset, float speed) {
    const float distance = offset.Length();
    if (speed <= 0) Log::Info("Tween speed must be positive on '" + target.Name() + "'; moved at once");
    const float duration = speed > 0 ? distance / speed : 0;
    // The lambdas keep a plain pointer, so they must not be run once the object is gone.
    SceneObject* obj = &target;
    return Make(target, duration, [obj, offset] {
        const Vec2 from = obj->Rect().anchoredPosition();
        return std::function<void(float)>(
            [obj, from, offset](float p) { obj->Rect().SetAnchoredPosition(from + offset * p); });
    });
}

Tween Tween::MoveTo(SceneObject& target, Vec2 anchoredPosition, float duration) {
    SceneObject* obj = &target;
    return Make(target, duration, [obj, anchoredPosition] {
        const Vec2 from = obj->Rect().anchoredPosition();
        return std::function<void(float)>([obj, from, anchoredPosition](float p) {
            obj->Rect().SetAnchoredPosition(Vec2::Lerp(from, anchoredPosition, p));
        });
    });
}

// Interpolates the plain number without looking for the shorter way round: from 350 to 10 turns
// back through 340 degrees.
Tween Tween::RotateTo(SceneObject& target, float degrees, float duration) {
    SceneObject* obj = &target;
    return Make(target, duration, [obj, degrees] {
        const float from = obj->Rect().rotation();
        return std::function<void(float)>(
            [obj, from, degrees](float p) { obj->Rect().SetRotation(Lerp(from, degrees, p)); });
    });
}

Tween Tween::ScaleTo(SceneObject& target, Vec2 scale, float duration) {
    SceneObject* obj = &target;
    return Make(target, duration, [obj, scale] {
        const Vec2 from = obj->Rect().localScale();
        return std::function<void(float)>(
            [obj, from, scale](float p) { obj->Rect().SetLocalScale(Vec2::Lerp(from, scale, p)); });
    });
}

// A sine wave whose amplitude shrinks by (1 - p). With distance 10 and 3 swings, p = 1/12 is the
// first peak: 10 * 11/12 * sin(pi/2), about 9.17 units to the right.
Tween Tween::ShakeX(SceneObject& target, float distance, float duration, int swings) {
    SceneObject* obj = &target;
    Tween shake = Make(target, duration, [obj, distance, swings] {
        const Vec2 from = obj->Rect().anchoredPosition();
        return std::function<void(float)>([obj, from, distance, swings](float p) {
            // Also covers p above 1, which an overshooting ease set by the caller can produce; the
            // factor (1 - p) would turn negative there.
            if (p >= 1) {
                obj->Rect().SetAnchoredPosition(from);
                return;
            }
            const float x = distance * (1 - p) * std::sin(p * 6.2831853f * static_cast<float>(swings));
            obj->Rect().SetAnchoredPosition({from.x + x, from.y});
        });
    });
    // The default outQuad would crowd the swings into the beginning; linear progress spaces them
    // evenly.
    return shake.SetEase(Ease::Linear);
}

// The tween is registered under the graphic's object, so it counts among that object's tweens.
// Only alpha is written, leaving the other colour channels free to change meanwhile.
Tween Tween::FadeTo(Graphic& target, float alpha, float duration) {
    Graphic* g = &target;
    return Make(target.Object(), duration, [g, alpha] {
        const float from = g->color.a;
        return std::function<void(float)>([g, from, alpha](float p) { g->color.a = Lerp(from, alpha, p); });
    });
}

Tween Tween::FadeTo(CanvasGroup& target, float alpha, float duration) {
    CanvasGroup* group = &target;
    return Make(target.Object(), duration, [group, alpha] {
        const float from = group->alpha;
        return std::function<void(float)>(
            [group, from, alpha](float p) { group->alpha = Lerp(from, alpha, p); });
    });
}

// The owner only decides how long the tween lives; its properties are not touched here.
Tween Tween::Value(SceneObject& owner, float from, float to, float duration,
                   std::function<void(float)> apply) {
    return Make(owner, duration, [from, to, apply = std::move(apply)] {
        return std::function<void(float)>([from, to, apply](float p) {
            // Calling an empty std::function would throw, so a missing `apply` makes the tween a
            // plain timer.
            if (apply) apply(Lerp(from, to, p));
        });
    });
}

// With no scene or no runner there is nothing to stop, and the count is 0.
int Tween::Kill(const SceneObject& target, bool complete) {
    Scene* scene = target.GetScene();
    if (!scene) return 0;
    TweenRunner* runner = SceneService<TweenRunner>(*scene, false);
    return runner ? runner->Kill(&target, complete) : 0;
}

int Tween::Count(const SceneObject& target) {
    Scene* scene = target.GetScene();
    if (!scene) return 0;
    TweenRunner* runner = SceneService<TweenRunner>(*scene, false);
    return runner ? runner->Count(&target) : 0;
}

// Accepted even while the tween runs, unlike SetDelay; changing the curve midway can make the
// value jump.
Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

// Ignored once the tween has started; negative delays count as none.
Tween& Tween::SetDelay(float seconds) {
    if (state_ && !state_->started) state_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (state_) state_->unscaled = unscaled;
    return *this;
}

// Holds a single callback, so a second call replaces the first. After the tween has finished the
// call has no effect.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_ && !state_->finished) state_->onComplete = std::move(callback);
    return *this;
}

// Works on the shared state directly, so it needs no scene or runner lookup and affects this tween
// alone.
void Tween::Kill(bool complete) {
    if (state_) TweenRunner::Finish(*state_, complete);
}

bool Tween::IsActive() const {
    return state_ && !state_->finished && !state_->alive.expired();
}

// Excludes the delay; for MoveBy it is the time worked out from distance and speed.
float Tween::Duration() const {
    return state_ ? state_->duration : 0.0f;
}

}  // namespace engine
