#pragma once
#include <string_view>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

// Finds or makes the one `T` of a scene: a component on a hidden top-level object
// named T::kObjectName, so the service lives and dies with its scene. With
// create = false a missing service stays missing (used while tearing down).
template <class T>
T* SceneService(Scene& scene, bool create = true) {
    SceneObject& root = scene.Root();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        SceneObject* child = root.Child(i);
        if (child->Name() != T::kObjectName || child->DestroyPending()) continue;
        if (T* service = child->GetComponent<T>()) return service;
    }
    if (!create) return nullptr;
    SceneObject* holder = scene.CreateObject(std::string(T::kObjectName));
    return holder ? holder->AddComponent<T>() : nullptr;
}

}  // namespace engine
