#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"
#include "engine/Vec2.h"

namespace engine {

class SceneObject;
class Scene;
class RectTransform;
struct PointerEventData;

// Maps the objects and components of a template to those of its copy, so a copied
// component can point at its own copy's parts instead of the template's.
class CloneMap {
public:
    void Add(const void* from, void* to) { map_[from] = to; }
    template <class T>
    T* Map(T* p) const {
        auto it = map_.find(p);
        return it == map_.end() ? p : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

// A behaviour attached to a scene object. The lifecycle, in the order it runs:
//
// 1. Awake      once, the first time the component is live: its object is in a scene
//               and active in the hierarchy (at once when added to a live object,
//               else when the object is first activated). Also before OnEnable.
// 2. OnEnable   each time it becomes live and enabled. Activating a parent enables the
//               children that are active themselves, parent before children, and in
//               an object, Awake then OnEnable for each component in turn.
// 3. Start      once, before its first Update: in the start step of the next frame
//               loop pass; a component created during Update starts on the next frame.
// 4. Update / LateUpdate   once per frame while live, enabled and started, only when
//               the component asked for them (WantsUpdate / WantsLateUpdate); the
//               others cost nothing per frame.
// 5. OnDisable  each time it stops being live and enabled (deactivated, disabled, or
//               about to be destroyed). Its routines stop here.
// 6. OnDestroy  once, when its object is destroyed, after OnDisable, if it was awoken.
//
// An exception thrown from any of these (or from a routine) is logged with the
// component's type and object name and ends that call only.
class Component {
public:
    Component() = default;
    // A copy keeps the authored settings and starts a fresh lifecycle.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& Object() const { return *object_; }
    RectTransform& Rect() const;
    Scene* GetScene() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object is live.
    bool IsActiveAndEnabled() const;
    // OnEnable has run and OnDisable has not: routines can start.
    bool IsLive() const { return live_; }
    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }
    // Readable type name for logs.
    std::string TypeName() const;

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Deep copy support: a copy of the same dynamic type, and pointer fix-ups after
    // the whole template has been copied.
    virtual std::unique_ptr<Component> Clone() const;
    virtual void Remap(const CloneMap&) {}

    // Pointer events, delivered by the UI event system to the topmost raycast target
    // and bubbled up to the nearest ancestor component that handles them.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    // An animation event of a clip playing on this component's object (or a clip of an
    // ancestor bound to it): true when this component has a method of that name and ran
    // it. Components list their event methods here by name.
    virtual bool OnAnimationEvent(std::string_view /*function*/) { return false; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Opt in to per-frame calls; call from the constructor.
    void WantsUpdate() { wantsUpdate_ = true; }
    void WantsLateUpdate() { wantsLateUpdate_ = true; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class RefBase;

    // Each runs the callback with exception containment.
    void CallAwake();
    void CallOnEnable();
    void CallStart();
    void CallUpdate();
    void CallLateUpdate();
    void CallOnDisable();
    void CallOnDestroy();
    template <class F>
    void Guard(const char* what, F&& f);

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Gives a component its Clone through its copy constructor:
//   class Spinner : public engine::Cloneable<Spinner> { ... };
//   class Image : public engine::Cloneable<Image, Graphic> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
