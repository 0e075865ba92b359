/*
 * Runs a component's lifecycle hooks and looks after the routines it owns. The wrappers that
 * change state set their flag first and then run the virtual hook through Guard, so the flags hold
 * even when the hook throws or calls back into the component. SetEnabled uses them for a single
 * component, with awoken_ and live_ telling which hooks are still due.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "engine/Contained.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

Component::Component(const Component& other)
    : enabled_(other.enabled_), wantsUpdate_(other.wantsUpdate_), wantsLateUpdate_(other.wantsLateUpdate_) {}

Component::~Component() {
    // Routines still listed here are in the middle of a step (one of them destroyed this
    // component) or outlived their scene. Nothing may reach this component through them
    // once it is gone; a running one ends when its step returns, the others end now.
    auto routines = std::move(routines_);
    Scene* scene = object_ ? object_->GetScene() : nullptr;
    for (auto& r : routines) {
        r->owner = nullptr;
        if (scene) {
            scene->StopRoutineState(r);
        } else if (r->handle && !r->running) {
            // A coroutine may only be destroyed while suspended, hence the running check. Clearing
            // the handle keeps others who share this state from using the freed frame.
            r->handle.destroy();
            r->handle = {};
            r->wait = RoutineWait::Done;
        }
    }
}

RectTransform& Component::Rect() const {
    return object_->Rect();
}

Scene* Component::GetScene() const {
    return object_ ? object_->GetScene() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->GetScene() && object_->ActiveInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the checks below, so a change made while the object is inactive is kept.
    enabled_ = value;
    // An object being destroyed never comes (back) to life.
    if (!object_ || !object_->GetScene() || !object_->ActiveInHierarchy() || destroyed_ ||
        object_->destroying_)
        return;
    if (value) {
        if (!awoken_) CallAwake();
        // Awake may itself call SetEnabled, so both flags are read again. If it disabled the
        // component, OnEnable is skipped; if it switched it off and on, the inner call already ran
        // OnEnable and live_ is true.
        if (enabled_ && !live_) CallOnEnable();
    } else if (live_) {
        CallOnDisable();
    }
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates with malloc; free also accepts the null of a failed call.
    std::free(demangled);
    return name;
}

std::unique_ptr<Component> Component::Clone() const {
    Log::Info("Component " + TypeName() + " cannot be copied; left out of the copy");
    return nullptr;
}

template <class F>
void Component::Guard(const char* what, F&& f) {
    RunContained(std::forward<F>(f), [&] {
        std::string label = TypeName();
        label += '.';
        label += what;
        label += " on '";
        if (object_) label += object_->Name();
        label += '\'';
        return label;
    });
}

void Component::CallAwake() {
    awoken_ = true;
    Guard("Awake", [&] { Awake(); });
}

void Component::CallOnEnable() {
    // Set before the hook, because StartRoutine refuses while live_ is false and OnEnable may
    // start routines.
    live_ = true;
    if (Scene* s = GetScene()) s->OnComponentLive(*this);
    Guard("OnEnable", [&] { OnEnable(); });
}

void Component::CallStart() {
    started_ = true;
    Guard("Start", [&] { Start(); });
}

void Component::CallUpdate() {
    Guard("Update", [&] { Update(); });
}

void Component::CallLateUpdate() {
    Guard("LateUpdate", [&] { LateUpdate(); });
}

void Component::CallOnDisable() {
    // Cleared first, so a routine that OnDisable tries to start is refused.
    live_ = false;
    StopAllRoutines();
    if (Scene* s = GetScene()) s->OnComponentNotLive(*this);
    Guard("OnDisable", [&] { OnDisable(); });
}

void Component::CallOnDestroy() {
    Guard("OnDestroy", [&] { OnDestroy(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scene* s = GetScene();
    if (!s || !live_) {
        Log::Info("Routine not started: " + TypeName() + " on '" + (object_ ? object_->Name() : "") +
                  "' is inactive");
        return {};
    }
    return s->StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (!handle.State() || handle.State()->owner != this) return;
    if (Scene* s = GetScene()) s->StopRoutineState(handle.State());
}

void Component::StopAllRoutines() {
    // Works on a copy, so the loop stays valid if stopping a routine changes routines_.
    auto routines = routines_;
    Scene* s = GetScene();
    for (auto& r : routines)
        if (s) s->StopRoutineState(r);
}

}  // namespace engine
