#pragma once
#include <functional>
#include <memory>

#include "engine/Vec2.h"
#include "engine/anim/Easing.h"

namespace engine {

class SceneObject;
class Graphic;
class CanvasGroup;
struct TweenState;

// A value that runs from its start to its end over a time, stepped in the scene's
// Animate phase. Start values are read when the tween starts (after its delay).
// Positions are anchored positions (the parent's units), angles are z degrees and run
// the whole way (720 turns twice), alphas are 0..1. The default ease is outQuad.
//
//   Tween::RotateTo(*wheel, 2497.5f, 8).OnComplete([this] { Reward(); });
//   Tween::MoveBy(*bar, {dx, 0}, 800);             // 800 units per second, outQuad
//   Tween::FadeTo(*image, 0, 0.3f).SetEase(Ease::Linear).SetUnscaled();
//
// A tween dies with its target: once the object is destroyed the tween is dropped
// without applying anything or calling back. Kill(target) stops them on purpose.
class Tween {
public:
    Tween() = default;

    // By `offset` at `speed` units per second: the duration is distance / speed.
    static Tween MoveBy(SceneObject& target, Vec2 offset, float speed);
    static Tween MoveTo(SceneObject& target, Vec2 anchoredPosition, float duration);
    static Tween RotateTo(SceneObject& target, float degrees, float duration);
    static Tween ScaleTo(SceneObject& target, Vec2 scale, float duration);
    // A sideways shake that dies away: `swings` swings of up to `distance` units left and
    // right around the start, ending exactly there. Kill(target, true) before starting
    // another, so that a shake never starts off centre.
    static Tween ShakeX(SceneObject& target, float distance, float duration, int swings = 3);
    static Tween FadeTo(Graphic& target, float alpha, float duration);
    static Tween FadeTo(CanvasGroup& target, float alpha, float duration);
    // Any float: `apply` receives from..to; the tween lives as long as `owner`.
    static Tween Value(SceneObject& owner, float from, float to, float duration,
                       std::function<void(float)> apply);

    // Stops every tween of `target` (not its children); with complete = true each jumps
    // to its end and calls back first. Returns how many were stopped.
    static int Kill(const SceneObject& target, bool complete = false);
    // Tweens of `target` still running.
    static int Count(const SceneObject& target);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Run on unscaled time (keeps going while the game is paused by a time scale of 0).
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> callback);

    void Kill(bool complete = false);
    // Still running (not finished, killed or dropped with its target).
    bool IsActive() const;
    float Duration() const;

private:
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}
    static Tween Make(SceneObject& target, float duration, std::function<std::function<void(float)>()> begin);
    friend class TweenRunner;
    std::shared_ptr<TweenState> state_;
};

}  // namespace engine
