/*
 * Turns each frame's pointer events, wheel scroll and keys into calls on UI components, from a
 * hook in the scene's Input phase that lives from enable to disable. Process takes pointers first,
 * then scroll, then keys, and refreshes the scene's selectables last, so they show the state the
 * frame ended in. Each pointer id keeps its own hover, press and drag targets between events,
 * while pointers and keyboard share one selection. Handlers may disable or destroy components, so
 * these targets are kept as Ref, which reads as null once its component is gone or off.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {
// Enabled systems of whichever scene, in the order they were enabled. Current takes the last, so
// disabling that one hands over to the one enabled before it.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The scroll view whose content holds `o`, if any.
ScrollRect* EnclosingScroll(const SceneObject& o) {
    // Starts at the parent, so a scroll view doesn't enclose itself. An object under the view but
    // outside its content, which scrolling wouldn't move, doesn't count for that view and the
    // search goes on upwards.
    for (SceneObject* p = o.Parent(); p; p = p->Parent()) {
        ScrollRect* view = p->GetComponent<ScrollRect>();
        if (view && view->IsActiveAndEnabled() && view->content &&
            (&o == view->content.Get() || o.IsDescendantOf(view->content.Get())))
            return view;
    }
    return nullptr;
}

// Keyboard focus keeps its ring in view, with room for the ring itself.
constexpr float kScrollMargin = 12.0f;
}  // namespace

void EventSystem::Ref::Set(Component* c) {
    component = c;
    alive = c ? c->Object().AliveToken() : std::weak_ptr<void>{};
}

Component* EventSystem::Ref::Get() const {
    // The token is tested before the component is touched, because the raw pointer dangles once
    // the object is destroyed. A disabled component also reads as null but isn't forgotten:
    // enabled again, it is returned again.
    if (!component || alive.expired()) return nullptr;
    return component->IsActiveAndEnabled() ? component : nullptr;
}

SceneObject* EventSystem::Ref::Object() const {
    Component* c = Get();
    return c ? &c->Object() : nullptr;
}

EventSystem* EventSystem::Current() {
    return Systems().empty() ? nullptr : Systems().back();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
    // The hook captures `this`, so OnDisable has to remove it before the system can go away.
    hook_ = GetScene()->AddHook(Scene::Phase::Input, [this] { Process(); });
}

void EventSystem::OnDisable() {
    auto& all = Systems();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (Scene* s = GetScene()) s->RemoveHook(hook_);
    hook_ = 0;
    // Drops hover, press and drag state without calling the handlers. After the next enable each
    // pointer counts as new, with a zero first delta.
    pointers_.clear();
}

SceneObject* EventSystem::RaycastAt(Vec2 p) const {
    Scene* scene = GetScene();
    if (!scene) return nullptr;
    return raycaster_ ? raycaster_(*scene, p) : UiRaycaster::Raycast(*scene, p);
}

Component* EventSystem::FindHandler(SceneObject* object) {
    // On one object the first fitting component in component order wins; only then does the search
    // move up to the parent.
    for (SceneObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() && c->HandlesPointer()) return c.get();
    return nullptr;
}

Component* EventSystem::FindDragHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() && c->HandlesPointer() && !dynamic_cast<Selectable*>(c.get()))
                return c.get();
    return nullptr;
}

Component* EventSystem::Selected() const {
    return selected_.Get();
}

void EventSystem::SetSelected(Component* c, bool fromKeyboard) {
    // Updated even when `c` is selected already: a click on the button that has the keyboard focus
    // hides its ring, and the Refresh below shows that at once.
    focusVisible_ = fromKeyboard && c;
    if (focusVisible_)
        if (ScrollRect* view = EnclosingScroll(c->Object())) view->ScrollIntoView(c->Object(), kScrollMargin);
    Component* old = selected_.Get();
    if (old == c) {
        if (auto* s = dynamic_cast<Selectable*>(c)) s->Refresh();
        return;
    }
    // Stored before OnDeselect runs, so the old component's handler already sees the new
    // selection. If that handler selects something else, the test below fails and `c` gets no
    // OnSelect for a selection it has lost.
    selected_.Set(c);
    if (old) old->OnDeselect();
    if (c && selected_.Get() == c) c->OnSelect();
}

Component* EventSystem::Hovered(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.enter.Get();
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pressed;
}

void EventSystem::Process() {
    // Handlers may push input or change the scene; work on a copy of this frame's events.
    const std::vector<PointerInput> events = Input::PointerEvents();
    for (const PointerInput& e : events) ProcessPointer(e);
    if (const Vec2 scroll = Input::ScrollDelta(); scroll != Vec2{})
        ProcessScroll(Input::PointerPosition(), scroll);
    if (keyboardNavigation) {
        ProcessKeys();
        // A card that opens over the focused button, or its going away, ends the shown
        // focus: no ring left under the card, and the next Tab starts from the top.
        if (auto* s = dynamic_cast<Selectable*>(Selected()); s && focusVisible_ && !Reachable(*s))
            focusVisible_ = false;
    }
    Refresh();
}

void EventSystem::ProcessScroll(Vec2 canvasPoint, Vec2 notches) {
    // The first enabled view on the way up takes the scroll and the search ends there; an outer
    // view gets none of it.
    for (SceneObject* o = RaycastAt(canvasPoint); o; o = o->Parent()) {
        ScrollRect* view = o->GetComponent<ScrollRect>();
        if (view && view->IsActiveAndEnabled()) {
            view->OnScroll(notches);
            return;
        }
    }
}

void EventSystem::Hover(Pointer& p, Component* handler) {
    Component* old = p.enter.Get();
    // Moving between two children of one button finds the same handler, so no exit or enter is
    // sent.
    if (old == handler) return;
    // The new target is stored before the exit call, so OnPointerExit sees pointerEnter already
    // pointing at the new object. Enter is sent only if the exit handler left the new target
    // usable and in place.
    p.enter.Set(handler);
    p.data.pointerEnter = handler ? &handler->Object() : nullptr;
    if (old) old->OnPointerExit(p.data);
    if (handler && p.enter.Get() == handler) handler->OnPointerEnter(p.data);
}

void EventSystem::ProcessPointer(const PointerInput& e) {
    Pointer& p = pointers_[e.id];
    PointerEventData& d = p.data;
    d.pointerId = e.id;
    // The first event of a pointer has no earlier position to compare with, so its delta is zero
    // instead of a jump from the default position.
    d.delta = p.known ? e.position - d.position : Vec2{};
    d.position = e.position;
    p.known = true;
    SceneObject* hit = RaycastAt(e.position);
    d.pointerCurrentRaycast = hit;
    // Done before the action, so a finger that has just touched down gives its handler the enter
    // before the down.
    Hover(p, FindHandler(hit));

    switch (e.action) {
        case PointerAction::Down: {
            d.pressed = true;
            d.dragging = false;
            d.eligibleForClick = true;
            d.pressPosition = e.position;
            d.delta = {};
            Component* press = FindHandler(hit);
            Component* drag = FindDragHandler(hit);
            p.press.Set(press);
            p.drag.Set(drag);
            d.pointerPress = press ? &press->Object() : nullptr;
            d.pointerDrag = drag ? &drag->Object() : nullptr;
            // Selecting runs other components' handlers, which may disable or destroy the pressed
            // one. The targets are therefore stored first and the press is read back through its
            // Ref for OnPointerDown.
            SetSelected(press, false);
            if (Component* c = p.press.Get()) c->OnPointerDown(d);
            break;
        }
        case PointerAction::Move: {
            if (!d.pressed) break;
            Component* drag = p.drag.Get();
            if (!drag) break;
            // Measured from the press point, not from the last event: with a threshold of 10,
            // three moves of 4 units the same way start the drag on the third, at 12. Once
            // started, it goes on even if the pointer comes back.
            if (!d.dragging && (e.position - d.pressPosition).Length() >= dragThreshold) {
                d.dragging = true;
                d.eligibleForClick = false;
                // A press on something else (a button in a scroll view) lets go now.
                Component* press = p.press.Get();
                // When one component takes both press and drag, it keeps the press and gets its up
                // on release, still without a click.
                if (press && press != drag) {
                    press->OnPointerUp(d);
                    p.press.Set(nullptr);
                    d.pointerPress = nullptr;
                }
                // Read again, since OnPointerUp may have removed the drag handler. The move that
                // starts a drag sends OnBeginDrag and then OnDrag, with the same delta.
                if ((drag = p.drag.Get())) drag->OnBeginDrag(d);
            }
            if (d.dragging)
                if ((drag = p.drag.Get())) drag->OnDrag(d);
            break;
        }
        case PointerAction::Up: {
            d.pressed = false;
            if (Component* press = p.press.Get()) {
                press->OnPointerUp(d);
                // A click needs three things: no drag began, the handler outlived its own
                // OnPointerUp, and the release lands on it. Releasing over a child of the button
                // still counts, as FindHandler climbs to the button.
                if (d.eligibleForClick && p.press.Get() == press && FindHandler(hit) == press)
                    press->OnPointerClick(d);
            }
            if (d.dragging)
                if (Component* drag = p.drag.Get()) drag->OnEndDrag(d);
            d.dragging = false;
            d.eligibleForClick = false;
            p.press.Set(nullptr);
            p.drag.Set(nullptr);
            d.pointerPress = d.pointerDrag = nullptr;
            // Fingers leave the glass; only the mouse (or first finger) keeps hovering.
            if (e.id != 0) {
                Hover(p, nullptr);
                // `p` and `d` refer into this map entry, so the exit has to be sent before the
                // erase and neither may be used after it.
                pointers_.erase(e.id);
            }
            break;
        }
    }
}

bool EventSystem::Reachable(const Selectable& s) const {
    if (!s.IsActiveAndEnabled() || !s.IsInteractable() || s.GetScene() != GetScene()) return false;
    const Vec2 c = s.Rect().WorldCenter();
    // Scrolled out of its list's view, it is reached by scrolling it in: unless something
    // covers the list where it would come in.
    if (const ScrollRect* view = EnclosingScroll(s.Object())) {
        const auto corners = view->View()->Rect().WorldCorners();
        // The smallest upright box around the view's corners, which also serves a rotated view.
        Vec2 lo = corners[0], hi = corners[0];
        for (Vec2 corner : corners) {
            lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.y)};
            hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.y)};
        }
        // The point nearest the centre that lies 1 unit inside the view: for x from 0 to 300, a
        // centre at 350 gives 299. The inner max covers a view under 2 units wide, where the upper
        // limit would drop below the lower one, which std::clamp doesn't allow.
        const Vec2 in{std::clamp(c.x, lo.x + 1, std::max(lo.x + 1, hi.x - 1)),
                      std::clamp(c.y, lo.y + 1, std::max(lo.y + 1, hi.y - 1))};
        // A centre the clamp leaves alone is already in view and takes the ordinary test further
        // down.
        if (in != c) {
            const SceneObject* hit = RaycastAt(in);
            return hit && (hit == view->View() || hit->IsDescendantOf(view->View()));
        }
    }
    const engine::Rect canvas = GetScene()->CanvasRect();
    if (!canvas.Contains(c)) return false;
    // Its centre must hit it: not covered by an overlay, not clipped, not see-through to clicks.
    SceneObject* hit = RaycastAt(c);
    // A hit on a child counts, such as a label on top of its button.
    return hit && (hit == &s.Object() || hit->IsDescendantOf(&s.Object()));
}

void EventSystem::NavigationOrder(std::vector<Selectable*>& out) const {
    out.clear();
    for (Selectable* s : Selectable::All())
        if (Reachable(*s)) out.push_back(s);
    // Rows from the top, then left to right; centres within 1 unit count as one row.
    std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
        const Vec2 pa = a->Rect().WorldCenter(), pb = b->Rect().WorldCenter();
        // Canvas y grows upwards, so the larger y comes first.
        if (std::abs(pa.y - pb.y) > 1.0f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
}

void EventSystem::Step(int by) {
    std::vector<Selectable*> order;
    NavigationOrder(order);
    if (order.empty()) return;
    auto* current = dynamic_cast<Selectable*>(Selected());
    auto it = std::find(order.begin(), order.end(), current);
    const int n = static_cast<int>(order.size());
    int index;
    // With no focus shown, Tab starts at the first and Shift+Tab at the last. Otherwise the index
    // wraps: at 0 of 5 with by = -1, -1 % 5 is -1 in C++, and adding 5 before the second % gives
    // 4.
    if (it == order.end() || !focusVisible_)
        index = by > 0 ? 0 : n - 1;
    else
        index = ((static_cast<int>(it - order.begin()) + by) % n + n) % n;
    SetSelected(order[static_cast<std::size_t>(index)], true);
}

void EventSystem::Navigate(Vec2 dir) {
    std::vector<Selectable*> order;
    NavigationOrder(order);
    if (order.empty()) return;
    auto* current = dynamic_cast<Selectable*>(Selected());
    // With no shown, reachable focus to move from, an arrow of whichever direction only brings the
    // focus to the first selectable.
    if (!current || !focusVisible_ || std::find(order.begin(), order.end(), current) == order.end()) {
        SetSelected(order.front(), true);
        return;
    }
    const Vec2 from = current->Rect().WorldCenter();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : order) {
        if (s == current) continue;
        const Vec2 v = s->Rect().WorldCenter() - from;
        const float along = Dot(v, dir);
        // Leaves out what lies behind or level with the current one.
        if (along <= 0.5f) continue;
        // The distance off the line of travel, as `dir` has length 1. Going right, {100, 0} scores
        // 100 and {60, 30} scores 60 + 2 * 30 = 120, so the first wins although the second is
        // nearer.
        const float across = std::abs(v.x * dir.y - v.y * dir.x);
        // Straight ahead beats the same distance off to the side.
        const float score = along + 2.0f * across;
        // On a tie the earlier one in reading order stays.
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (best) SetSelected(best, true);
}

void EventSystem::ProcessKeys() {
    if (Input::GetKeyDown(Key::ShiftTab))
        Step(-1);
    else if (Input::GetKeyDown(Key::Tab))
        Step(Input::GetKey(Key::ShiftTab) ? -1 : 1);
    // The arrows are tested one by one, so Up and Right in the same frame make two moves, the
    // second from where the first ended.
    if (Input::GetKeyDown(Key::Up)) Navigate({0, 1});
    if (Input::GetKeyDown(Key::Down)) Navigate({0, -1});
    if (Input::GetKeyDown(Key::Left)) Navigate({-1, 0});
    if (Input::GetKeyDown(Key::Right)) Navigate({1, 0});
    // Space too, as a desktop's buttons and switches take it.
    if ((Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) && FocusVisible())
        if (auto* s = dynamic_cast<Selectable*>(Selected()); s && Reachable(*s)) s->Press();
}

void EventSystem::Refresh() {
    Scene* scene = GetScene();
    // Copy: a refresh may add a focus ring, never a selectable, but stay safe.
    const std::vector<Selectable*> all = Selectable::All();
    for (Selectable* s : all)
        if (s->GetScene() == scene) s->Refresh();
}

}  // namespace engine
