#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

class Scene;

// A node of the scene: a name, an active flag, a parent, ordered children (later
// siblings draw on top), a RectTransform and components. Objects not yet in a scene
// (templates) hold components that have not woken; they wake when the object enters a
// scene and is active.
class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // Creates a child of `parent` (last sibling). The parent owns it.
    static SceneObject* Create(std::string name, SceneObject* parent);
    // Deep copy of `source` (objects, components, layout) as the last child of
    // `parent`; the copy's components start fresh lifecycles.
    static SceneObject* Instantiate(const SceneObject& source, SceneObject* parent);
    // A detached deep copy, for templates kept outside the scene.
    static std::unique_ptr<SceneObject> CloneDetached(const SceneObject& source);
    // Destroys at the end of the frame (at once when not in a scene).
    static void Destroy(SceneObject* object);
    // Destroys now: OnDisable of the whole subtree, then OnDestroy, then frees it.
    static void DestroyImmediate(SceneObject* object);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool DestroyPending() const { return destroyPending_; }

    SceneObject* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    // Moves this object under `parent` (nullptr: a root of its scene) at `index`
    // (-1: last). Activation follows the new parent.
    void SetParent(SceneObject* parent, int index = -1);
    // The same, keeping the object's pivot where it is on the canvas (its anchored
    // position changes to match the new parent).
    void SetParentKeepingPosition(SceneObject* parent, int index = -1);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t i) const { return children_[i].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsDescendantOf(const SceneObject* ancestor) const;

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Runs an animation event on the live, enabled components of this object, in order;
    // logs a line when none of them has the method.
    void SendAnimationEvent(std::string_view function);

    // "A/B/C" below this object, by child names.
    SceneObject* Find(std::string_view path) const;
    // The first object of that name in this subtree (this one included), depth first.
    SceneObject* FindByName(std::string_view name, bool includeInactive = true) const;
    // Names from the root down, joined by '/'.
    std::string Path() const;

    // Shared token that dies with the object; holders of a weak_ptr can tell.
    std::weak_ptr<void> AliveToken() const { return alive_; }

private:
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    void SetScene(Scene* scene);
    // Runs enable/disable callbacks after the effective activity changed.
    void Activate();
    // `all`: every live component of the subtree, even those still live (leaving a scene).
    void Deactivate(bool all = false);
    std::unique_ptr<SceneObject> Detach();
    void Adopt(std::unique_ptr<SceneObject> child, int index);
    void CollectSubtree(std::vector<SceneObject*>& out);
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& source, CloneMap& map,
                                                 std::vector<Component*>& copies);

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;  // DestroyImmediate has begun: nothing wakes or enables here
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
