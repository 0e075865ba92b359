/*
 * Stores curves bound to object paths and properties along with timed events, and turns a play
 * time into property writes and event calls. Sample maps the time through WrapTime, evaluates the
 * curves and hands the values to Apply, which writes them to the target. FireEvents works on
 * unwrapped play time instead, so it can tell how many passes a step covered. Both rely on Length,
 * which comes from the keys and events unless it was set.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
// Indexed by the enum's value, so the order must match AnimProperty: "alpha" at index 11 is
// GroupAlpha.
constexpr std::array<std::string_view, 15> kPropertyNames = {
    "anchoredPosition.x",
    "anchoredPosition.y",
    "sizeDelta.x",
    "sizeDelta.y",
    "localScale.x",
    "localScale.y",
    "rotation",
    "color.r",
    "color.g",
    "color.b",
    "color.a",
    "alpha",
    "active",
    "blocksRaycasts",
    "interactable",
};

void Apply(SceneObject& target, AnimProperty property, float v) {
    RectTransform& rt = target.Rect();
    switch (property) {
        case AnimProperty::AnchoredX:
            // Each axis has its own curve, so the other coordinate is read back and kept.
            rt.SetAnchoredPosition({v, rt.anchoredPosition().y});
            return;
        case AnimProperty::AnchoredY:
            rt.SetAnchoredPosition({rt.anchoredPosition().x, v});
            return;
        case AnimProperty::SizeX:
            rt.SetSizeDelta({v, rt.sizeDelta().y});
            return;
        case AnimProperty::SizeY:
            rt.SetSizeDelta({rt.sizeDelta().x, v});
            return;
        case AnimProperty::ScaleX:
            rt.SetLocalScale({v, rt.localScale().y});
            return;
        case AnimProperty::ScaleY:
            rt.SetLocalScale({rt.localScale().x, v});
            return;
        case AnimProperty::Rotation:
            rt.SetRotation(v);
            return;
        case AnimProperty::Active:
            target.SetActive(v >= 0.5f);
            return;
        case AnimProperty::GroupAlpha:
            if (auto* group = target.GetComponent<CanvasGroup>()) group->alpha = v;
            return;
        case AnimProperty::GroupRaycasts:
            if (auto* group = target.GetComponent<CanvasGroup>()) group->blocksRaycasts = v >= 0.5f;
            return;
        case AnimProperty::GroupInteractable:
            if (auto* group = target.GetComponent<CanvasGroup>()) group->interactable = v >= 0.5f;
            return;
        default:
            break;
    }
    // Every case above returns, so the graphic is looked up for the colour properties alone.
    auto* graphic = target.GetComponent<Graphic>();
    if (!graphic) return;
    switch (property) {
        case AnimProperty::ColorR:
            graphic->color.r = v;
            break;
        case AnimProperty::ColorG:
            graphic->color.g = v;
            break;
        case AnimProperty::ColorB:
            graphic->color.b = v;
            break;
        case AnimProperty::ColorA:
            graphic->color.a = v;
            break;
        default:
            break;
    }
}
}  // namespace

void AnimationClip::SetCurve(std::string path, AnimProperty property, AnimationCurve curve) {
    for (CurveBinding& b : bindings_)
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    bindings_.push_back(CurveBinding{std::move(path), property, std::move(curve)});
}

// The result points into bindings_: adding a binding or clearing the curves can leave it dangling.
const AnimationCurve* AnimationClip::FindCurve(std::string_view path, AnimProperty property) const {
    for (const CurveBinding& b : bindings_)
        if (b.path == path && b.property == property) return &b.curve;
    return nullptr;
}

void AnimationClip::AddEvent(float time, std::string function) {
    // Inserting after equal times keeps the order added. Length takes the last event as the latest
    // and FireEvents stops at the first one too late, so both need the list sorted.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(function)});
}

float AnimationClip::Length() const {
    if (length_) return *length_;
    float end = 0;
    for (const CurveBinding& b : bindings_) end = std::max(end, b.curve.EndTime());
    if (!events_.empty()) end = std::max(end, events_.back().time);
    return end;
}

void AnimationClip::FireEvents(SceneObject& root, float from, float to,
                               const std::function<bool()>& stillPlaying) const {
    // A time that ran backwards fires nothing.
    if (events_.empty() || to < from) return;
    const float len = Length();
    const bool loops = wrap == Wrap::Loop && len > 0;
    // Play time may run past the end of a clip played once; events later than an explicitly set
    // length don't fire.
    const float end = loops ? to : std::min(to, len);
    // Pass by pass, so that a long frame that skips a whole pass still runs its events.
    const float firstPass = loops ? std::floor(std::max(from, 0.0f) / len) : 0;
    const float lastPass = loops ? std::floor(end / len) : 0;
    // With length 2, going from 1.5 to 4.5 covers passes 0 to 2, and an event at 1 falls at 1, 3
    // and 5: just the one at 3 is called. The cap of 1000 passes bounds the work when a tiny
    // length meets a long step.
    for (float pass = firstPass; pass <= lastPass && pass < firstPass + 1000; ++pass)
        for (const AnimationEvent& e : events_) {
            const float at = pass * len + e.time;
            if (at > end) break;
            // The range is open at `from`, so an event exactly where the last step ended isn't
            // called twice.
            if (at <= from && !(from < 0 && at == 0)) continue;
            root.SendAnimationEvent(e.function);
            if (stillPlaying && !stillPlaying()) return;
        }
}

float AnimationClip::WrapTime(float time) const {
    const float len = Length();
    if (len <= 0) return 0;
    if (wrap == Wrap::Loop) {
        // fmod keeps the sign of the time: with length 2, -0.5 stays -0.5 and becomes 1.5 below. A
        // time of exactly 2 gives 0, the start of the next pass.
        float t = std::fmod(time, len);
        return t < 0 ? t + len : t;
    }
    return std::clamp(time, 0.0f, len);
}

void AnimationClip::Sample(SceneObject& root, float time) const {
    const float t = WrapTime(time);
    // The active flag goes last: switching an object off must not skip its other keys.
    for (int pass = 0; pass < 2; ++pass)
        for (const CurveBinding& b : bindings_) {
            if ((b.property == AnimProperty::Active) != (pass == 1)) continue;
            // Resolved anew on each sample and not cached, so one clip can drive several roots.
            SceneObject* target = b.path.empty() ? &root : root.Find(b.path);
            if (!target) continue;
            Apply(*target, b.property, b.curve.Evaluate(t));
        }
}

std::optional<AnimProperty> AnimationClip::PropertyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kPropertyNames.size(); ++i)
        if (kPropertyNames[i] == name) return static_cast<AnimProperty>(i);
    return std::nullopt;
}

std::string_view AnimationClip::PropertyName(AnimProperty property) {
    return kPropertyNames[static_cast<std::size_t>(property)];
}

}  // namespace engine
