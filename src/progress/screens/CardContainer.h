#pragma once
#include <string>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace UITemplate {

// The cards of a list screen: made from a template under their container when the
// screen opens, gone when it closes, so they always show the stored progress.
class CardContainer {
public:
    CardContainer() = delete;

    // A copy of `prefab` as the last child of `container`, named `name`; nullptr (logged)
    // without a template or a container.
    static engine::SceneObject* CreateCard(const engine::SceneObject* prefab, engine::SceneObject* container,
                                           const std::string& name);
    // Destroys (at the end of the frame) every object below `container`, at any depth,
    // whose name differs from the container's own; an object that carries the
    // container's name survives, and so does whatever is below it.
    static void DestroyCards(engine::SceneObject* container);
    // Whether `manager`, in its OnDisable, is going because its object is being destroyed
    // (still enabled and active): then its cards go with the object, and freeing them
    // from inside that destroy would pull objects from under it.
    static bool DyingWithObject(const engine::Component& manager);
};

}  // namespace UITemplate
