#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class SceneObject;

// What a curve of a clip drives on its target object.
enum class AnimProperty {
    AnchoredX,
    AnchoredY,  // RectTransform anchored position
    SizeX,
    SizeY,  // RectTransform size delta
    ScaleX,
    ScaleY,    // RectTransform local scale
    Rotation,  // z rotation, degrees
    ColorR,
    ColorG,
    ColorB,
    ColorA,             // colour of the object's first Graphic
    GroupAlpha,         // alpha of the object's CanvasGroup
    Active,             // active flag: on while the value is at least 0.5
    GroupRaycasts,      // blocksRaycasts of the object's CanvasGroup: on while at least 0.5
    GroupInteractable,  // interactable of the object's CanvasGroup: on while at least 0.5
};

// A curve bound to a property of the object at `path` below the animated root
// ("" is the root itself, "Card/Title" a descendant).
struct CurveBinding {
    std::string path;
    AnimProperty property = AnimProperty::AnchoredX;
    AnimationCurve curve;
};

// A named method called on the components of the animated object when the clip's time
// passes `time` (see Component::OnAnimationEvent).
struct AnimationEvent {
    float time = 0;
    std::string function;
};

// Keyed properties of a small hierarchy over time, and events. Its length is the last
// key or event time unless set explicitly. A looping clip wraps its time; a clip played once
// holds its last pose.
class AnimationClip {
public:
    enum class Wrap { Once, Loop };

    AnimationClip() = default;
    explicit AnimationClip(std::string clipName, Wrap wrapMode = Wrap::Once)
        : name(std::move(clipName)), wrap(wrapMode) {}

    std::string name;
    Wrap wrap = Wrap::Once;

    // Replaces the curve already bound to (path, property), else adds it.
    void SetCurve(std::string path, AnimProperty property, AnimationCurve curve);
    void ClearCurves() { bindings_.clear(); }
    const std::vector<CurveBinding>& Bindings() const { return bindings_; }
    const AnimationCurve* FindCurve(std::string_view path, AnimProperty property) const;

    // Events stay sorted by time; two at one time run in the order added.
    void AddEvent(float time, std::string function);
    const std::vector<AnimationEvent>& Events() const { return events_; }

    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }
    bool Loops() const { return wrap == Wrap::Loop; }

    // Clip time for a play time: wrapped when looping, else clamped to [0, length].
    float WrapTime(float time) const;
    // Applies the pose at `time` (play time, wrapped here) to `root` and its descendants.
    // Bindings whose object or component is missing are skipped.
    void Sample(SceneObject& root, float time) const;

    // "anchoredPosition.x", "sizeDelta.y", "localScale.x", "rotation", "color.a",
    // "alpha", "active"... for authored clips.
    // Calls, on `root`, the events whose clip time lies in (from, to] of play time (both
    // unwrapped; a looping clip calls them once per pass). `from` below 0 includes the
    // events at time 0. Stops early when `stillPlaying` turns false (an event that plays
    // another clip ends this one's events).
    void FireEvents(SceneObject& root, float from, float to, const std::function<bool()>& stillPlaying) const;

    static std::optional<AnimProperty> PropertyFromName(std::string_view name);
    static std::string_view PropertyName(AnimProperty property);

private:
    std::vector<CurveBinding> bindings_;
    std::vector<AnimationEvent> events_;
    std::optional<float> length_;
};

}  // namespace engine
