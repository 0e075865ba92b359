/*
 * Moves a content rect behind a viewport by changing its anchored position, in answer to drags,
 * wheel notches, requests to show an item and normalized positions. Both rects are measured in the
 * viewport's local space, and CalculateOffset turns them into the correction that brings the
 * content back within its ends. A drag places the content relative to where the drag began while
 * LateUpdate samples its speed; after release LateUpdate glides or springs on from that speed.
 * OnDrag raises no event itself, so listeners hear of a drag from LateUpdate.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
namespace {
// Turns an overshoot into a smaller one that keeps its sign and never reaches viewSize, however
// far the pointer goes. An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about
// 43. The early return avoids dividing by an empty view.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) by a polynomial, so the step decays smoothly and stays stable at long
    // frame times.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side. Landing on it exactly,
    // with no speed left, keeps the spring from swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// Axis 0 is x, any other y. This overload returns a reference, so loops over the axes can also
// assign through it.
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

ScrollRect::ScrollRect(const ScrollRect& o)
    : Cloneable<ScrollRect>(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate) {}

SceneObject* ScrollRect::View() const {
    return viewport ? viewport.Get() : &Object();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const engine::Rect r = View()->Rect().rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

// Without content this is the view itself, so nothing counts as hidden. Otherwise it is the box
// round the content's corners in view space, which also covers scaled or rotated content.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    if (!content) return ViewBounds();
    const Affine toView = View()->Rect().worldToLocal();
    // Starts inside out, so the first corner sets both min and max.
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 corner : content->Rect().WorldCorners()) {
        const Vec2 p = toView.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Works on the bounds as they are now, so `delta` must be relative to the current anchored
// position, not to the drag's start. With a view of 0..100 and content at -50..150, a delta of 70
// gives 20..220; the gap of 20 at the low end returns -20. A locked axis returns 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == Movement::Unrestricted || !content) return offset;
    const Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    const Vec2 pivot = content->Rect().pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = At(c.min, axis) + At(delta, axis), hi = At(c.max, axis) + At(delta, axis);
        // Content smaller than the view rests at its pivot's side.
        const float excess = At(view.Size(), axis) - (hi - lo);
        // Pads the box to the view's size, split by the pivot. Content 40 high in a view of 100
        // with pivot y 1 gets all 60 below it, so it rests at the top.
        if (excess > 0) {
            lo -= excess * At(pivot, axis);
            hi += excess * (1 - At(pivot, axis));
        }
        // A negative minDelta means a gap at the low end, a positive maxDelta one at the high end.
        // The 0.001 tolerance keeps rounding errors from waking the spring.
        const float minDelta = At(view.min, axis) - lo;
        const float maxDelta = At(view.max, axis) - hi;
        if (minDelta < -0.001f)
            At(offset, axis) = minDelta;
        else if (maxDelta > 0.001f)
            At(offset, axis) = maxDelta;
    }
    return offset;
}

// Keeps the current coordinate on a locked axis, so callers may pass a position that moves both.
void ScrollRect::SetContentPosition(Vec2 position) {
    if (!content) return;
    const Vec2 now = content->Rect().anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    content->Rect().SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    Vec2 local;
    // When the pointer cannot be mapped into the view no drag starts, and OnDrag then ignores the
    // moves that follow.
    if (!View()->Rect().CanvasToLocal(data.position, local)) return;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = local;
    contentStart_ = content->Rect().anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    Vec2 local;
    if (!View()->Rect().CanvasToLocal(data.position, local)) return;
    // Computed from the drag's start rather than added to the last position, so the rubber
    // reduction does not pile up from event to event.
    Vec2 position = contentStart_ + (local - pointerStart_);
    const Vec2 offset = CalculateOffset(position - content->Rect().anchoredPosition());
    position += offset;
    if (movementType == Movement::Elastic) {
        const Vec2 view = ViewBounds().Size();
        // The position already sits at the limit here; this lets it back out by the reduced
        // overshoot. A pull 100 past the end of a view of 200 shows about 43.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnScroll(Vec2 notches) {
    // During a drag the next OnDrag would overwrite the scrolled position, so the wheel is
    // ignored.
    if (!content || dragging_) return;
    // The sign is flipped here and again in delta: a notch of y = 1 moves the content right by
    // scrollSensitivity, revealing what lies to its left.
    if (horizontal && !vertical && notches.x == 0) notches = {-notches.y, 0};
    // Scrolling away from the player shows what lies above: the content moves down.
    const Vec2 delta{-notches.x * scrollSensitivity, -notches.y * scrollSensitivity};
    Vec2 position = content->Rect().anchoredPosition() + delta;
    if (movementType != Movement::Unrestricted)
        position += CalculateOffset(position - content->Rect().anchoredPosition());
    // Otherwise an earlier glide would carry on from the new position in LateUpdate.
    velocity_ = {};
    SetContentPosition(position);
    NotifyIfMoved();
}

void ScrollRect::ScrollIntoView(const SceneObject& item, float margin) {
    if (!content || dragging_) return;
    const Affine toView = View()->Rect().worldToLocal();
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 corner : item.Rect().WorldCorners()) {
        const Vec2 p = toView.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    const Bounds view = ViewBounds();
    Vec2 delta{};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // With a view of 0..100 and an item at -30..10, a margin of 5 gives -35..15, so the
        // content moves up by 35 and the item ends at 5..45.
        const float lo = At(b.min, axis) - margin, hi = At(b.max, axis) + margin;
        // Too big for the view: its top, or its left side, comes first.
        if (hi - lo > At(view.Size(), axis))
            At(delta, axis) = axis == 1 ? At(view.max, axis) - hi : At(view.min, axis) - lo;
        else if (lo < At(view.min, axis))
            At(delta, axis) = At(view.min, axis) - lo;
        else if (hi > At(view.max, axis))
            At(delta, axis) = At(view.max, axis) - hi;
    }
    if (delta == Vec2{}) return;
    Vec2 position = content->Rect().anchoredPosition() + delta;
    if (movementType != Movement::Unrestricted)
        position += CalculateOffset(position - content->Rect().anchoredPosition());
    velocity_ = {};
    SetContentPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

// A drag may be cut short without OnEndDrag; a flag left set would block the wheel and the glide
// after enabling.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime;
    // The drag speed below divides by dt.
    if (dt <= 0) return;
    const Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = content->Rect().anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes precedence over the glide on an axis that is past its end, and
            // starts from the glide's speed, so the motion has no jerk.
            if (movementType == Movement::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // The power makes the slowing independent of frame rate: at a rate of 0.135, a
                // speed of 1000 is about 367 after half a second and 135 after one.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::abs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == Movement::Clamped)
            position += CalculateOffset(position - content->Rect().anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        // Blends in the newest speed by dt * 10, a fifth at 0.02 s, so one uneven frame does not
        // decide the speed at release.
        const Vec2 fresh = (content->Rect().anchoredPosition() - previousPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    // Updated outside drags too, so a drag's first sample does not include older movement.
    previousPosition_ = content->Rect().anchoredPosition();
    NotifyIfMoved();
}

// With a view of 0..100 and content at -50..250, 200 units are hidden and 50 of them lie below,
// giving 0.25. When nothing is hidden the division is skipped and the result is 0 or 1.
Vec2 ScrollRect::NormalizedPosition() const {
    Vec2 out{};
    const Bounds view = ViewBounds(), c = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(c.Size(), axis) - At(view.Size(), axis);
        if (hidden <= 0.001f)
            At(out, axis) = At(view.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
        else
            At(out, axis) = (At(view.min, axis) - At(c.min, axis)) / hidden;
    }
    return out;
}

// Inverts NormalizedPosition: 0.25 with 200 hidden puts the content's low edge 50 below the
// view's. It sets the position directly, so it also works on a locked axis, and `value` is not
// clamped.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
    if (!content) return;
    const Bounds view = ViewBounds(), c = ContentBounds();
    const float hidden = At(c.Size(), axis) - At(view.Size(), axis);
    const float wantMin = At(view.min, axis) - value * hidden;
    Vec2 position = content->Rect().anchoredPosition();
    At(position, axis) += wantMin - At(c.min, axis);
    content->Rect().SetAnchoredPosition(position);
    velocity_ = {};
    NotifyIfMoved();
}

// Each axis notifies on its own, so a listener can be called twice, first with only x changed.
void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedAxis(0, value.x);
    SetNormalizedAxis(1, value.y);
}

void ScrollRect::NotifyIfMoved() {
    const Vec2 n = NormalizedPosition();
    if (n == lastNormalized_) return;
    // Stored before raising, so a handler that moves the content again compares against the value
    // it was just given.
    lastNormalized_ = n;
    onValueChanged.Raise(n);
}

}  // namespace engine
