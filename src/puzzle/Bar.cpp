/*
 * Keeps three things in step: the cell in `pos`, the rectangle resting on that cell, and the
 * `visual` child that may lag behind it. A pointer drag moves the rectangle freely within the
 * limits, and its release goes through Commit; a permitted keyboard slide goes straight to Commit.
 * Commit rests the rectangle, lets Settle ease the looks, and then asks the listeners, whose
 * answer is read back from `pos`. Lifting is separate: one amount from 0 to 1 drives both the
 * shadow's alpha and the visual's size.
 */
#include "puzzle/Bar.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "engine/SceneObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "flow/Sound.h"

using engine::Vec2;

namespace {
// How far a blocked keyboard slide nudges the looks, in cells.
constexpr float kBumpCells = 0.08f;
}  // namespace

// Drag, lift and highlight state are left out as well, so a copy made in mid-drag starts at rest.
Bar::Bar(const Bar& other)
    : engine::Cloneable<Bar>(other),
      BarState(other),
      barSize(other.barSize),
      visual(other.visual),
      liftShadow(other.liftShadow),
      highlight(other.highlight) {}

void Bar::Start() {
    UpdateLocalPosition();
}

void Bar::OnDisable() {
    // Hidden mid-drag (the screen changed): back to the cells, nothing counted.
    if (dragging_) {
        dragging_ = false;
        UpdateLocalPosition();
    }
    // Set at once, with no tween to wait for while the object is disabled.
    if (lift_ != 0.0f) ApplyLift(0.0f);
}

Vec2 Bar::RestingPosition() const {
    return RestingPositionAt(pos);
}

// The position is that of the centre, hence the half sizes: with barSize 100, a bar 2 wide and 1
// high on cell (1, 0) rests at (200, 50).
Vec2 Bar::RestingPositionAt(Vec2 cell) const {
    return {barSize * (cell.x + static_cast<float>(sizeH) * 0.5f),
            barSize * (cell.y + static_cast<float>(sizeV) * 0.5f)};
}

// `hi` is the last cell the bar may cover, so its far edge may reach hi + 1. For cells 0 to 5,
// size 2 and cell 100 the centre stays within 100 to 500.
float Bar::ClampCentre(float centre, float lo, float hi, int size, float cell) {
    const float half = static_cast<float>(size) * 0.5f;
    const float low = cell * (lo + half);
    const float high = cell * (hi + 1 - half);
    if (centre < low) return low;
    if (centre > high) return high;
    return centre;
}

// Inverse of RestingPositionAt on one axis. For size 2 and cell 100, a centre of 250 gives 1.5 and
// goes to cell 2; 350 gives 2.5 and also goes to cell 2.
float Bar::NearestCell(float centre, float cell, int size) {
    // nearbyint rounds half to even in the default rounding mode.
    return std::nearbyint(centre / cell - static_cast<float>(size) * 0.5f);
}

void Bar::UpdateLocalPosition() {
    PlaceAt(pos);
}

void Bar::PlaceAt(Vec2 cell) {
    engine::RectTransform& r = Rect();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition(RestingPositionAt(cell));
}

// Sizes the rectangle and the looks but does not move the bar; after a change of barSize,
// UpdateLocalPosition is needed too.
void Bar::UpdateSprite() {
    engine::RectTransform& r = Rect();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetSizeDelta({barSize * static_cast<float>(sizeH), barSize * static_cast<float>(sizeV)});
    LayoutVisual();
}

void Bar::MoveTo(Vec2 amount) {
    pos += amount;
    UpdateLocalPosition();
}

// Only the coordinate along the bar's axis is checked; the other one is left as it is.
void Bar::DontMoveOutBoard() {
    engine::RectTransform& r = Rect();
    Vec2 p = r.anchoredPosition();
    float& c = isHorizontal ? p.x : p.y;
    const float clamped = ClampCentre(c, limit.x, limit.y, AxisSize(), barSize);
    if (clamped == c) return;
    c = clamped;
    r.SetAnchoredPosition(p);
}

void Bar::BeginDragAt(Vec2 canvasPoint) {
    // A bar still sliding out through the gate stops where the player caught it.
    engine::Tween::Kill(Object());
    const engine::SceneObject* parent = Object().Parent();
    Vec2 local = canvasPoint;
    if (parent) parent->Rect().CanvasToLocal(canvasPoint, local);
    beginTouchPosition = local;
    beginBarPos = Rect().anchoredPosition();
    dragging_ = true;
    Lift(true);
}

void Bar::DragAt(Vec2 canvasPoint) {
    const engine::SceneObject* parent = Object().Parent();
    Vec2 local = canvasPoint;
    if (parent) parent->Rect().CanvasToLocal(canvasPoint, local);
    // Measured from the drag's start and not from the last event, so overshoot past a limit never
    // builds up: the bar stays under the same point of the pointer once it is back in range.
    const Vec2 d = local - beginTouchPosition;
    Rect().SetAnchoredPosition(isHorizontal ? beginBarPos + Vec2{d.x, 0} : beginBarPos + Vec2{0, d.y});
    DontMoveOutBoard();
}

void Bar::EndDrag() {
    dragging_ = false;
    Lift(false);
    const Vec2 drawn = Rect().anchoredPosition();
    Commit({NearestCell(drawn.x, barSize, sizeH), NearestCell(drawn.y, barSize, sizeV)}, drawn);
}

// Both ends are tested. With limits 0 to 5, a bar of size 2 on cell 3 may slide by 1 (covering 4
// and 5) but not by 2.
bool Bar::CanSlide(int cells) const {
    const float low = AxisPos() + static_cast<float>(cells);
    return low >= limit.x && low + static_cast<float>(AxisSize()) - 1 <= limit.y;
}

bool Bar::Slide(int cells) {
    if (cells == 0) return false;
    const Vec2 step = isHorizontal ? Vec2{static_cast<float>(cells), 0} : Vec2{0, static_cast<float>(cells)};
    if (!CanSlide(cells)) {
        const float dir = cells > 0 ? 1.0f : -1.0f;
        const Vec2 bump = isHorizontal ? Vec2{dir, 0} : Vec2{0, dir};
        // Only the looks are displaced, by 8 units at barSize 100, and they ease back; `pos` and
        // the rectangle stay put.
        Settle(RestingPosition() + bump * (barSize * kBumpCells));
        return false;
    }
    engine::Tween::Kill(Object());
    Commit(pos + step, Rect().anchoredPosition());
    return true;
}

void Bar::Commit(Vec2 cell, Vec2 drawnFrom) {
    const Vec2 old = pos;
    // Rest on the cell before the board hears of it: a win starts the slide out from there.
    PlaceAt(cell);
    // Must follow PlaceAt, because Settle measures the offset from the rectangle's new place.
    Settle(drawnFrom);
    if (cell == old) return;
    if (onMoveBar.Count() == 0) {
        pos = cell;
        return;
    }
    // The listener is expected to write `pos` during this call; the two checks below tell a
    // refused drop from an accepted one by it.
    onMoveBar.Raise(*this, cell);
    if (pos != cell) UpdateLocalPosition();  // the drop was not taken: back where the rules keep it
    // A drop that left the bar on its old cell makes no sound.
    if (pos == old) return;
    if (const Sound* clips = Sound::Instance) UITemplate::SoundManager::Play(clips->Slide, 1.0f, false);
}

void Bar::Settle(Vec2 drawnFrom) {
    if (!visual) return;
    engine::Tween::Kill(*visual);
    // Keeps the picture where it was seen: drawn at 340 with the rectangle now at 300, it starts
    // 40 off and eases to 0. Adding the offset it already had stops a jump when an earlier settle
    // is cut short.
    const Vec2 offset = visual->Rect().anchoredPosition() + drawnFrom - Rect().anchoredPosition();
    visual->Rect().SetAnchoredPosition(offset);
    if (offset == Vec2{}) return;
    engine::Tween::MoveTo(*visual, {0, 0}, SETTLE_SECONDS).SetEase(engine::Ease::OutQuad).SetUnscaled();
}

// The shadow is preferred as owner because Settle kills the tweens on the visual, and EndDrag
// starts a settle right after lowering the bar.
engine::SceneObject* Bar::LiftOwner() const {
    return liftShadow ? &liftShadow->Object() : visual.Get();
}

void Bar::Lift(bool up) {
    engine::SceneObject* owner = LiftOwner();
    const float target = up ? 1.0f : 0.0f;
    if (!owner || !owner->GetScene()) {
        ApplyLift(target);
        return;
    }
    engine::Tween::Kill(*owner);
    // The old tween is already gone, so a reversal half-way starts from the present `lift_` and
    // not from an end value.
    if (lift_ == target) return;
    engine::Tween::Value(*owner, lift_, target, LIFT_SECONDS, [this](float v) { ApplyLift(v); })
        .SetEase(engine::Ease::OutQuad)
        .SetUnscaled();
}

void Bar::ApplyLift(float amount) {
    lift_ = amount;
    if (liftShadow) liftShadow->color.a = amount;
    LayoutVisual();
}

// At half lift the factor is 1.015, so a 200 x 100 bar is drawn 203 x 101.5. The centred anchors
// and pivot make it grow evenly on all sides.
void Bar::LayoutVisual() {
    if (!visual) return;
    const Vec2 size{barSize * static_cast<float>(sizeH), barSize * static_cast<float>(sizeV)};
    engine::RectTransform& v = visual->Rect();
    v.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    v.SetPivot({0.5f, 0.5f});
    v.SetSizeDelta(size * (1.0f + (LIFT_SCALE - 1.0f) * lift_));
}

void Bar::SetHighlighted(bool on) {
    highlighted_ = on;
    if (highlight) highlight->Object().SetActive(on);
}

void Bar::SetRaycastTarget(bool on) {
    if (auto* hit = Object().GetComponent<engine::Graphic>()) hit->raycastTarget = on;
}

void Bar::OnBeginDrag(engine::PointerEventData& data) {
    // From the press, so the bar keeps up with the pointer over the drag threshold too.
    BeginDragAt(data.pressPosition);
}

void Bar::OnDrag(engine::PointerEventData& data) {
    DragAt(data.position);
}

void Bar::OnEndDrag(engine::PointerEventData&) {
    EndDrag();
}
