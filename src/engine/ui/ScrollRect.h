#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

// A view that the player drags its content through. The content is a child of the
// viewport (the scroll rect's own object unless set); put a RectMask on the viewport to
// clip it. While dragged the content follows the pointer; past its ends it stretches
// like rubber (Elastic), stops (Clamped) or goes on (Unrestricted). Released, it keeps
// gliding with its drag speed, slowing by `decelerationRate` per second (inertia), and
// an elastic overshoot springs back in about `elasticity` seconds. Runs on unscaled time.
//
// Normalized position: 0 shows the left / bottom end of the content, 1 the right / top.
class ScrollRect : public Cloneable<ScrollRect> {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    ScrollRect() { WantsLateUpdate(); }
    ScrollRect(const ScrollRect& other);

    Ref<SceneObject> content;
    Ref<SceneObject> viewport;
    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second
    float scrollSensitivity = 80.0f;  // canvas units per wheel notch

    Event<Vec2> onValueChanged;  // the normalized position, when it changed

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

    bool HandlesPointer() const override { return true; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    // A wheel or touchpad scroll: the content moves the way the page would, and stops at
    // its ends (a wheel does not stretch it). A vertical wheel scrolls a view that only
    // moves sideways.
    void OnScroll(Vec2 notches);
    // Moves the content, within its ends, so that `item` (in it) is in view with `margin`
    // canvas units round it: the keyboard's focus stepping through a list.
    void ScrollIntoView(const SceneObject& item, float margin);
    // The viewport: the scroll rect's own object unless set.
    SceneObject* View() const;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to sit inside its limits if moved by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void SetNormalizedAxis(int axis, float value);
    void NotifyIfMoved();

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 previousPosition_{};
    Vec2 lastNormalized_{-1, -1};
};

}  // namespace engine
