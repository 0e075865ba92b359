#pragma once
#include <array>
#include <cstdint>

#include "engine/Affine.h"
#include "engine/Vec2.h"

namespace engine {

class SceneObject;

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Where a UI rectangle sits in its parent. Canvas space is y-up with its origin at the
// lower-left of the canvas. The rectangle's anchors are fractions of the parent's rect;
// the pivot is a fraction of its own; anchoredPosition places the pivot relative to the
// anchors' reference point; sizeDelta is the size beyond the anchors' span.
// Resolution is lazy: reading the rect or a matrix recomputes what changed, parents first.
class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : owner_(&owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;
    // Copies the layout values (not the owner or cached results).
    void CopyFrom(const RectTransform& other);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 localScale() const { return localScale_; }
    float rotation() const { return rotation_; }

    void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
    void SetAnchors(Vec2 min, Vec2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void SetPivot(Vec2 v) { Set(pivot_, v); }
    void SetAnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
    void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }
    void SetLocalScale(Vec2 v) { Set(localScale_, v); }
    void SetRotation(float degrees);

    // Common set-ups: fill the parent (with insets), or a fixed size at an anchor point.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void Place(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f});
    // Sets sizeDelta so the rect has this size along each axis, whatever the anchors.
    void SetSize(Vec2 size);

    // Resolved results.
    const Rect& rect() const;  // in own local space, relative to the pivot
    Vec2 size() const { return {rect().width, rect().height}; }
    const Affine& localToWorld() const;  // own local space to canvas space
    Affine worldToLocal() const { return localToWorld().Inverse(); }
    Vec2 localPosition() const;  // the pivot in the parent's local space
    // Canvas-space corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> WorldCorners() const;
    Vec2 WorldCenter() const;
    // The pivot on the canvas; setting it moves the anchored position to match.
    Vec2 WorldPosition() const { return localToWorld().Apply({0, 0}); }
    void SetWorldPosition(Vec2 canvasPoint);
    // Canvas point into this rect's local space; false when the transform is singular.
    bool CanvasToLocal(Vec2 canvasPoint, Vec2& local) const;
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;

    // Marks this rect as changed (the owner's parent or the canvas changed).
    void MarkDirty() {
        dirty_ = true;
        ++changes_;
    }
    std::uint64_t stamp() const {
        Resolve();
        return stamp_;
    }

private:
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkDirty();
    }
    // Nothing anywhere changed since this rect was last checked: its results stand.
    void Resolve() const {
        if (checkedAt_ != changes_) ResolveChain();
    }
    void ResolveChain() const;

    // Bumped by every change that can move any rect (a layout value, a new parent, the
    // canvas), so a read in a settled tree costs one comparison instead of a walk to the root.
    static inline std::uint64_t changes_ = 1;

    SceneObject* owner_;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{}, sizeDelta_{100, 100}, localScale_{1, 1};
    float rotation_ = 0.0f;

    mutable bool dirty_ = true;
    mutable std::uint64_t checkedAt_ = 0;
    mutable std::uint64_t parentStamp_ = 0;
    mutable std::uint64_t stamp_ = 0;
    mutable Rect rect_{};
    mutable Vec2 localPosition_{};
    mutable Affine localToWorld_{};
};

}  // namespace engine
