#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class CloneMap;
class Component;
class SceneObject;

// The untyped part of Ref: the target's address (as a SceneObject* or a Component*) and
// the alive token of the object it lives on.
class RefBase {
public:
    // While one lives, every Ref copied on this thread is noted; Remap then points those
    // that aim inside the copied tree at the copy's own parts. SceneObject's cloning holds
    // one, so no component fixes its references by hand.
    class CloneScope {
    public:
        CloneScope();
        ~CloneScope();
        CloneScope(const CloneScope&) = delete;
        CloneScope& operator=(const CloneScope&) = delete;
        void Remap(const CloneMap& map);

    private:
        friend class RefBase;
        struct Noted;
        std::unique_ptr<Noted> noted_;
        CloneScope* outer_ = nullptr;
    };

protected:
    RefBase() = default;
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other);
    ~RefBase();

    void BindObject(SceneObject* object);
    void BindComponent(Component* component);
    void* Target() const { return alive_.expired() ? nullptr : target_; }
    [[noreturn]] static void ThrowEmpty();

private:
    void Note();
    void Forget();
    void RemapWith(const CloneMap& map);

    void* target_ = nullptr;
    std::weak_ptr<void> alive_;
    bool isObject_ = false;
    CloneScope* scope_ = nullptr;  // the scope that noted this copy, if any
};

// A reference to an object or a component of a scene (or of a template). It reads as
// empty once its target has been destroyed, and a copy made by cloning a template points
// at the clone's own part when the target lies inside the template (outside targets stay
// as they are). Use it for every component field that points at a scene object or a
// component; it converts to and from T*, so it reads like the pointer it replaces:
//
//   engine::Ref<engine::Text> label;        // in the header; T may be incomplete there
//   label = panel->AddComponent<Text>();    // bind
//   if (label) label->SetText("3/12");      // empty after the label's object is gone
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}            // NOLINT: a Ref stands where a pointer stood
    Ref(T* target) { Bind(target); }  // NOLINT
    Ref& operator=(T* target) {
        Bind(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Bind(nullptr);
        return *this;
    }

    T* Get() const {
        void* target = Target();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<std::remove_cv_t<T>, SceneObject>)
            return static_cast<T*>(target);
        else
            return static_cast<T*>(static_cast<Component*>(target));
    }
    operator T*() const { return Get(); }  // NOLINT
    // Reaching through an empty reference throws (the engine logs it and ends the
    // callback) instead of touching freed memory.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

private:
    T* Checked() const {
        T* target = Get();
        if (!target) ThrowEmpty();
        return target;
    }
    void Bind(T* target) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, SceneObject>)
            BindObject(const_cast<SceneObject*>(target));
        else
            BindComponent(const_cast<std::remove_cv_t<T>*>(target));
    }
};

}  // namespace engine
