/*
 * Shows a control's state by multiplying a tint into its graphic's colour and a factor into its
 * object's scale. Pointer and selection events set flags and call Refresh, which derives the state
 * from them and starts a fade or applies the look at once. Apply remembers both the base values
 * and what it last wrote, so it can tell a change made elsewhere from its own. Enabled instances
 * are listed in a shared registry that OnEnable and OnDisable maintain.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
// A function-local static is built on first use, so it does not depend on the initialization order
// of other globals.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> all;
    return all;
}
Color Scaled(Color c, float m) {
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}
}  // namespace

Selectable::Selectable(const Selectable& o)
    : Component(o),
      interactable(o.interactable),
      transition(o.transition),
      colors(o.colors),
      targetGraphic(o.targetGraphic),
      pressedScale(o.pressedScale) {}

// The live list, not a copy: enabling or disabling a Selectable while looping over it invalidates
// the iterators.
const std::vector<Selectable*>& Selectable::All() {
    return Registry();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractable(Object());
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    Refresh();
}

bool Selectable::HasVisibleFocus() const {
    const EventSystem* es = EventSystem::Current();
    return selected_ && es && es->FocusVisible() && es->Selected() == this;
}

// The order matters: Disabled hides everything else, and Pressed needs the pointer inside. Sliding
// off a held button drops Pressed, and sliding back brings it back because pointerDown_ stays set
// until the release.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_ || HasVisibleFocus()) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TintFor(State s) const {
    // White leaves the base colour unchanged when Apply multiplies by it.
    if (transition != Transition::ColorTint) return Color::White();
    switch (s) {
        case State::Highlighted:
            return Scaled(colors.highlighted, colors.colorMultiplier);
        case State::Pressed:
            return Scaled(colors.pressed, colors.colorMultiplier);
        case State::Disabled:
            return Scaled(colors.disabled, colors.colorMultiplier);
        case State::Normal:
            break;
    }
    return Scaled(colors.normal, colors.colorMultiplier);
}

Vec2 Selectable::ScaleFor(State s) const {
    return s == State::Pressed ? Vec2{pressedScale, pressedScale} : Vec2{1, 1};
}

// The colour without the tint. If the graphic no longer holds what Apply wrote, its present colour
// was set elsewhere and is itself the base.
Color Selectable::OwnColor() const {
    if (!targetGraphic) return Color::White();
    return targetGraphic->color == writtenColor_ ? baseColor_ : targetGraphic->color;
}

void Selectable::Apply(Color tint, Vec2 scale) {
    // Someone else changed the colour or scale: that is the new base.
    if (targetGraphic) {
        if (targetGraphic->color != writtenColor_) baseColor_ = targetGraphic->color;
        tint_ = tint;
        // Multiplies the base, never the tinted result, so tints do not build up: a base of 1
        // under a tint of 0.8 shows 0.8, and a later tint of 0.5 shows 0.5, not 0.4.
        writtenColor_ = baseColor_ * tint;
        targetGraphic->color = writtenColor_;
    }
    RectTransform& rt = Object().Rect();
    if (rt.localScale() != writtenScale_) baseScale_ = rt.localScale();
    scaleFactor_ = scale;
    writtenScale_ = baseScale_.Scale(scale);
    rt.SetLocalScale(writtenScale_);
}

// Starts from the tint and scale now in effect, so a fade that interrupts another continues
// without a jump. The parameters are taken by value because the coroutine outlives the call that
// made it.
Routine Selectable::Fade(Color toTint, Vec2 toScale) {
    const Color fromTint = tint_;
    const Vec2 fromScale = scaleFactor_;
    const float duration = colors.fadeDuration;
    for (float t = 0; t < duration;) {
        co_await NextFrame{};
        t += Time::unscaledDeltaTime;
        const float k = std::min(1.0f, t / duration);
        Apply(Color::Lerp(fromTint, toTint, k), Vec2::Lerp(fromScale, toScale, k));
    }
    Apply(toTint, toScale);
}

void Selectable::Refresh(bool instant) {
    const State s = CurrentState();
    const bool focusRing = HasVisibleFocus();
    // Comes before the early return because focus can arrive while the state stays Highlighted, as
    // when the pointer is already inside.
    if (focusRing && !Object().GetComponent<FocusRing>()) Object().AddComponent<FocusRing>();
    if (stateKnown_ && s == shown_ && !instant) return;
    stateKnown_ = true;
    shown_ = s;
    // Two running fades would both write the colour and scale each frame.
    StopRoutine(fade_);
    fade_ = {};
    // A change made before this button's own OnEnable (a parent's OnEnable sets it) is
    // shown at once: the button cannot run a fade until it is live.
    if (instant || colors.fadeDuration <= 0 || !IsLive()) {
        Apply(TintFor(s), ScaleFor(s));
        return;
    }
    fade_ = StartRoutine(Fade(TintFor(s), ScaleFor(s)));
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Object().GetComponent<Graphic>();
    // Base and written values start equal, so the first Apply does not take the untouched look for
    // an outside change.
    if (targetGraphic) baseColor_ = writtenColor_ = targetGraphic->color;
    baseScale_ = writtenScale_ = Object().Rect().localScale();
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    // Events may have been missed while disabled, so the flags start clear and the look is set
    // without a fade.
    pointerInside_ = pointerDown_ = selected_ = false;
    stateKnown_ = false;
    Refresh(true);
}

void Selectable::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    pointerInside_ = pointerDown_ = false;
    // Leave the look at rest (no tint or press scale stays behind).
    fade_ = {};
    // Neutral factors write the base values back, and a colour or scale set elsewhere in the
    // meantime is kept as the new base.
    Apply(Color::White(), {1, 1});
    stateKnown_ = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    Refresh();
}

// Selection alone does not highlight; HasVisibleFocus also needs the current event system to show
// focus and to have this object selected.
void Selectable::OnSelect() {
    selected_ = true;
    Refresh();
}

void Selectable::OnDeselect() {
    selected_ = false;
    Refresh();
}

}  // namespace engine
