/*
 * Turns anchors, pivot, size and offset into a rect and a canvas matrix on demand. Setters that
 * change a value mark the rect dirty and bump a counter shared by all rects; the next read climbs
 * through ResolveChain to the root and recomputes on the way back. A rect that recomputes takes a
 * new stamp, which tells its children to do the same when they are read. Even const reads write
 * these caches without a lock, so keep them on one thread.
 */
#include "engine/RectTransform.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {
// One counter serves all rects, so moving to another parent rect cannot match a remembered stamp
// by chance.
std::uint64_t NextStamp() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

void RectTransform::CopyFrom(const RectTransform& o) {
    anchorMin_ = o.anchorMin_;
    anchorMax_ = o.anchorMax_;
    pivot_ = o.pivot_;
    anchoredPosition_ = o.anchoredPosition_;
    sizeDelta_ = o.sizeDelta_;
    localScale_ = o.localScale_;
    rotation_ = o.rotation_;
    MarkDirty();
}

void RectTransform::SetRotation(float degrees) {
    Set(rotation_, degrees);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    // Insets of 10 left and 30 right in a parent 200 wide give a width of 160 and an offset of
    // -10, so the rect spans 10 to 170.
    SetSizeDelta({-(left + right), -(bottom + top)});
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotValue) {
    SetAnchors(anchor, anchor);
    SetPivot(pivotValue);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

// Subtracts the anchors' span from the wanted size: anchors 0.25 to 0.75 in a parent 200 wide turn
// a width of 150 into 50. It uses the parent's present size, so with spread anchors a later parent
// resize changes the result.
void RectTransform::SetSize(Vec2 s) {
    const SceneObject* parent = owner_->Parent();
    Rect pr = parent ? parent->Rect().rect() : Rect{};
    if (!parent && owner_->GetScene()) pr = owner_->GetScene()->CanvasRect();
    SetSizeDelta(
        {s.x - pr.width * (anchorMax_.x - anchorMin_.x), s.y - pr.height * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::ResolveChain() const {
    // The parent is brought up to date once (each ancestor at most once per change), then
    // this rect is recomputed only when it or what it hangs from has moved.
    const SceneObject* parent = owner_->Parent();
    const Rect* parentRect = nullptr;
    const Affine* parentToWorld = nullptr;
    Rect canvas{};
    static const Affine kIdentity{};
    std::uint64_t parentStamp = 0;
    if (parent) {
        const RectTransform& p = parent->Rect();
        p.Resolve();
        parentRect = &p.rect_;
        parentToWorld = &p.localToWorld_;
        parentStamp = p.stamp_;
    } else {
        if (const Scene* scene = owner_->GetScene()) {
            canvas = scene->CanvasRect();
            parentStamp = scene->CanvasStamp();
        }
        parentRect = &canvas;
        parentToWorld = &kIdentity;
    }
    // Recorded before the early return, so a rect found unchanged also skips the climb next time.
    checkedAt_ = changes_;
    if (!dirty_ && parentStamp == parentStamp_) return;

    const Rect& pr = *parentRect;
    const float ax0 = pr.x + pr.width * anchorMin_.x;
    const float ax1 = pr.x + pr.width * anchorMax_.x;
    const float ay0 = pr.y + pr.height * anchorMin_.y;
    const float ay1 = pr.y + pr.height * anchorMax_.y;
    const float w = (ax1 - ax0) + sizeDelta_.x;
    const float h = (ay1 - ay0) + sizeDelta_.y;
    // The pivot is the local origin: width 100 with pivot 0.25 runs from -25 to 75, and rotation
    // and scale act about that point.
    rect_ = Rect{-pivot_.x * w, -pivot_.y * h, w, h};
    localPosition_ = {ax0 + (ax1 - ax0) * pivot_.x + anchoredPosition_.x,
                      ay0 + (ay1 - ay0) * pivot_.y + anchoredPosition_.y};
    localToWorld_ = *parentToWorld * Affine::Trs(localPosition_, rotation_, localScale_);
    parentStamp_ = parentStamp;
    dirty_ = false;
    stamp_ = NextStamp();
}

const Rect& RectTransform::rect() const {
    Resolve();
    return rect_;
}

const Affine& RectTransform::localToWorld() const {
    Resolve();
    return localToWorld_;
}

void RectTransform::SetWorldPosition(Vec2 canvasPoint) {
    const SceneObject* parent = owner_->Parent();
    // Without a parent, local position is already in canvas space.
    const Vec2 wanted = parent ? parent->Rect().worldToLocal().Apply(canvasPoint) : canvasPoint;
    const Vec2 now = localPosition();
    SetAnchoredPosition({anchoredPosition_.x + wanted.x - now.x, anchoredPosition_.y + wanted.y - now.y});
}

Vec2 RectTransform::localPosition() const {
    Resolve();
    return localPosition_;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    const Rect& r = rect();
    const Affine& m = localToWorld_;
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.y})};
}

Vec2 RectTransform::WorldCenter() const {
    return localToWorld().Apply(rect_.Center());
}

bool RectTransform::CanvasToLocal(Vec2 canvasPoint, Vec2& local) const {
    const Affine& m = localToWorld();
    // A singular matrix leaves `local` unwritten, and ContainsCanvasPoint then reports a miss.
    if (!m.Invertible()) return false;
    local = m.Inverse().Apply(canvasPoint);
    return true;
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    Vec2 local;
    return CanvasToLocal(canvasPoint, local) && rect().Contains(local);
}

}  // namespace engine
