#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

class Graphic;

// Tints for each state of a widget; the target graphic shows its own colour times the tint.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

// The base of widgets the player presses: an interactable flag (also off when a
// CanvasGroup above says interactable = false), a state from the pointer and the
// keyboard focus, and its look: a colour tint on a target graphic (its own first
// graphic unless set) and a press scale (LOOK: buttons press to 0.95).
//
// States, first match wins: Disabled (not interactable), Pressed (pressed with the
// pointer over it), Highlighted (pointer over it, or keyboard focus), Normal. The look
// fades over colors.fadeDuration; a colour or scale set by other code while at rest
// becomes the new base.
class Selectable : public Component {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;
    float pressedScale = 0.95f;  // 1: no press scale

    bool IsInteractable() const;
    void SetInteractable(bool value);
    State CurrentState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }
    bool HasVisibleFocus() const;
    // The target graphic's own colour, without the state's tint (what its colour would be
    // in the Normal state): code that changes part of the colour starts from this.
    Color OwnColor() const;

    // What a click or the Enter key does (a button clicks, a toggle flips).
    virtual void Press() {}

    // Re-evaluates the state and starts the look's change if it moved (the event system
    // calls it every frame, so CanvasGroup changes show).
    void Refresh(bool instant = false);

    // Every enabled selectable of every scene.
    static const std::vector<Selectable*>& All();

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(Color tint, Vec2 scale);
    Color TintFor(State s) const;
    Vec2 ScaleFor(State s) const;
    Routine Fade(Color toTint, Vec2 toScale);

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    bool stateKnown_ = false;
    State shown_ = State::Normal;
    Color baseColor_ = Color::White();
    Color writtenColor_ = Color::White();
    Color tint_ = Color::White();
    Vec2 baseScale_{1, 1};
    Vec2 writtenScale_{1, 1};
    Vec2 scaleFactor_{1, 1};
    RoutineHandle fade_;
};

}  // namespace engine
