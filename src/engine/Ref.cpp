/*
 * Keeps an untyped, non-owning link to an object or component, and corrects links copied while a
 * tree is cloned. Copying a reference enters it in the innermost scope open on its thread. Remap
 * then sends those entries to the copy's own parts, and the back pointer scope_ lets a dying
 * reference take itself out of the set first.
 */
#include "engine/Ref.h"

#include <stdexcept>
#include <unordered_set>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {
// Cloning runs on the thread that asked for it; each thread notes its own copies.
thread_local RefBase::CloneScope* currentScope = nullptr;
}  // namespace

struct RefBase::CloneScope::Noted {
    std::unordered_set<RefBase*> refs;
};

RefBase::CloneScope::CloneScope() : noted_(std::make_unique<Noted>()), outer_(currentScope) {
    currentScope = this;
}

RefBase::CloneScope::~CloneScope() {
    // The references may outlive the scope, so their back pointers are cleared before the set
    // goes; otherwise a later Forget would reach freed memory.
    for (RefBase* ref : noted_->refs) ref->scope_ = nullptr;
    currentScope = outer_;
}

void RefBase::CloneScope::Remap(const CloneMap& map) {
    for (RefBase* ref : noted_->refs) {
        // Binding writes the fields directly and never calls Note, so the set doesn't change while
        // it is walked.
        ref->RemapWith(map);
        ref->scope_ = nullptr;
    }
    noted_->refs.clear();
}

RefBase::RefBase(const RefBase& other)
    : target_(other.target_), alive_(other.alive_), isObject_(other.isObject_) {
    Note();
}

RefBase& RefBase::operator=(const RefBase& other) {
    target_ = other.target_;
    alive_ = other.alive_;
    isObject_ = other.isObject_;
    Note();
    return *this;
}

RefBase::~RefBase() {
    Forget();
}

void RefBase::Note() {
    if (!currentScope || scope_ == currentScope) return;
    // A nested scope takes the reference over from the outer one, so it sits in one set at most.
    Forget();
    scope_ = currentScope;
    scope_->noted_->refs.insert(this);
}

void RefBase::Forget() {
    if (!scope_) return;
    scope_->noted_->refs.erase(this);
    scope_ = nullptr;
}

void RefBase::ThrowEmpty() {
    throw std::logic_error("reached through an empty reference: its target was destroyed or never set");
}

void RefBase::BindObject(SceneObject* object) {
    target_ = object;
    alive_ = object ? object->AliveToken() : std::weak_ptr<void>();
    isObject_ = true;
}

void RefBase::BindComponent(Component* component) {
    target_ = component;
    // A component lives exactly as long as its object.
    alive_ = component && component->object_ ? component->object_->AliveToken() : std::weak_ptr<void>();
    isObject_ = false;
}

void RefBase::RemapWith(const CloneMap& map) {
    if (!target_) return;
    void* mapped = map.Map(target_);
    if (mapped == target_) return;  // outside the copied tree: still the same target
    if (isObject_)
        BindObject(static_cast<SceneObject*>(mapped));
    else
        BindComponent(static_cast<Component*>(mapped));
}

}  // namespace engine
