#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "puzzle/BarState.h"

namespace engine {
class Graphic;
class Image;
class SceneObject;
}  // namespace engine

// One bar of the board (or, not draggable, of a level's miniature). Its rectangle is the
// centre of the cells it covers in its parent's space, whose origin is the bottom-left
// corner of cell (0, 0):
//
//   local position = (barSize * (pos.x + sizeH / 2), barSize * (pos.y + sizeV / 2))
//   size           = (barSize * sizeH, barSize * sizeV)
//
// A drag moves it along its axis with the pointer, clamped to `limit`; the drop snaps it
// to the nearest cell (half-way goes to the even cell). A drop on another cell is raised
// once as `onMoveBar(bar, cell)`: the board applies it through its rules (which set
// `pos`, count the move, stack it and test the win), then the bar plays the slide sound.
// With nobody listening (a bar on its own) the bar takes the cell itself, silently.
//
// The rules' position is set at once; only the looks ease: the optional `visual` child
// (lift shadow, body, mark, highlight) settles from where the bar was drawn over a short
// ease, and lifts (3% larger, bigger shadow) while dragged. The visual is resized, never
// scaled, so nine-sliced pictures stay whole.
class Bar : public engine::Cloneable<Bar>, public BarState {
public:
    static constexpr float SETTLE_SECONDS = 0.1f;
    static constexpr float LIFT_SECONDS = 0.08f;
    static constexpr float LIFT_SCALE = 1.03f;

    Bar() = default;
    // A copy keeps the authored settings and looks; the move callback starts empty.
    Bar(const Bar& other);

    float barSize = 100.0f;
    engine::Event<Bar&, engine::Vec2> onMoveBar;  // (this bar, the cell of its drop)
    engine::Vec2 beginTouchPosition{};            // pointer at the drag's start, parent's units
    engine::Vec2 beginBarPos{};                   // bar's local position at the drag's start

    // Looks (all optional).
    engine::Ref<engine::SceneObject> visual;
    engine::Ref<engine::Image> liftShadow;
    engine::Ref<engine::Image> highlight;

    void DontMoveOutBoard();
    // pos += amount, placed at once; no limit check, no callback, no sound (undo).
    void MoveTo(engine::Vec2 amount);
    void UpdateLocalPosition();
    void UpdateSprite();

    // The drag, from pointer positions in canvas units (the pointer handlers call these).
    void BeginDragAt(engine::Vec2 canvasPoint);
    void DragAt(engine::Vec2 canvasPoint);
    void EndDrag();
    bool Dragging() const { return dragging_; }

    // Slides by whole cells along the axis, as a drop there would (keyboard play). False,
    // with only a small bump of the looks, when the limits do not allow it.
    bool Slide(int cells);
    // Whether a slide by `cells` stays within the limits.
    bool CanSlide(int cells) const;

    // Eases the looks from where the bar was drawn (`drawnFrom`, local units) to its rect.
    void Settle(engine::Vec2 drawnFrom);

    // The keyboard's pick: drawn with a bright outline.
    void SetHighlighted(bool on);
    bool Highlighted() const { return highlighted_; }

    // Turns the rectangle's pointer hits on or off (miniatures are not draggable).
    void SetRaycastTarget(bool on);

    // The resting local position of the current `pos`, and of another cell.
    engine::Vec2 RestingPosition() const;
    engine::Vec2 RestingPositionAt(engine::Vec2 cell) const;
    // A centre coordinate kept within [lo, hi] cells for a bar of `size` cells.
    static float ClampCentre(float centre, float lo, float hi, int size, float barSize);
    // The cell of a bar's low end for a centre coordinate: nearest, half to even.
    static float NearestCell(float centre, float barSize, int size);

    bool HandlesPointer() const override { return true; }
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    // Drops the bar on `cell` (drawn at `drawnFrom` until now): rests it there, eases the
    // looks, and reports the drop when the cell is new.
    void Commit(engine::Vec2 cell, engine::Vec2 drawnFrom);
    void PlaceAt(engine::Vec2 cell);
    void Lift(bool up);
    void ApplyLift(float amount);
    void LayoutVisual();
    engine::SceneObject* LiftOwner() const;

    bool dragging_ = false;
    bool highlighted_ = false;
    float lift_ = 0.0f;
};
