#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Selectable;

// Turns engine::Input's pointer events and keys into UI events, in the scene's Input
// phase. Put one on any object of the scene.
//
// Pointers: each event raycasts for the topmost raycast target (UiRaycaster: honours
// masks and CanvasGroup.blocksRaycasts) and the event goes to the nearest component at
// or above it whose HandlesPointer() is true. Down and up go to that handler, click when
// the up lands on the handler that got the down, enter/exit when the handler under the
// pointer changes. A press that moves `dragThreshold` canvas units becomes a drag of the
// nearest handler that takes drags (not a Selectable, so a button inside a scroll view
// passes the drag on): begin drag, drag per move, end drag on release; the pressed
// handler then gets its up at once and no click. Pressing selects the pressed handler
// (OnSelect / OnDeselect); pressing nothing deselects.
//
// Keys: Tab / Shift+Tab step through the interactable selectables that can be reached
// (their centre is on screen and not covered, or they lie in a scroll view's content that
// is not covered), in reading order; arrows move to the nearest one that way, and a scroll
// view scrolls the focused one into view; Enter or Space presses the focused one. The
// keyboard focus is drawn (a ring and the highlighted tint) until the next pointer press.
// Escape is left alone.
class EventSystem : public Cloneable<EventSystem> {
public:
    using Raycaster = std::function<SceneObject*(Scene&, Vec2)>;

    float dragThreshold = 10.0f;
    bool keyboardNavigation = true;

    // The system most recently enabled and still enabled.
    static EventSystem* Current();

    // The hit test; UiRaycaster::Raycast unless replaced.
    void SetRaycaster(Raycaster raycaster) { raycaster_ = std::move(raycaster); }
    SceneObject* RaycastAt(Vec2 canvasPoint) const;

    Component* Selected() const;
    // Selects `c` (nullptr: nothing): OnDeselect of the old one, OnSelect of the new one.
    void SetSelected(Component* c, bool fromKeyboard = false);
    // The selection came from the keyboard and is shown as a focus.
    bool FocusVisible() const { return focusVisible_ && Selected(); }

    // What the Input hook runs; public for tests that feed events directly.
    void ProcessPointer(const PointerInput& event);
    void ProcessKeys();
    // A wheel scroll at `canvasPoint` goes to the nearest active scroll view under it.
    void ProcessScroll(Vec2 canvasPoint, Vec2 notches);
    // The handler the pointer is over (nullptr when none or not known).
    Component* Hovered(int pointerId = 0) const;
    bool IsPointerPressed(int pointerId = 0) const;

    // The nearest component at or above `object` that handles pointers; drags skip
    // Selectables.
    static Component* FindHandler(SceneObject* object);
    static Component* FindDragHandler(SceneObject* object);

    // The selectables the keyboard can reach now, in reading order (top to bottom, then
    // left to right).
    void NavigationOrder(std::vector<Selectable*>& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A component reference that knows when its object has gone.
    struct Ref {
        Component* component = nullptr;
        std::weak_ptr<void> alive;
        void Set(Component* c);
        Component* Get() const;
        SceneObject* Object() const;
    };
    struct Pointer {
        PointerEventData data;
        Ref enter, press, drag;
        bool known = false;
    };

    void Process();
    void Hover(Pointer& p, Component* handler);
    void Navigate(Vec2 direction);
    void Step(int by);
    bool Reachable(const Selectable& s) const;
    void Refresh();

    Raycaster raycaster_;
    std::map<int, Pointer> pointers_;
    Ref selected_;
    bool focusVisible_ = false;
    int hook_ = 0;
};

}  // namespace engine
