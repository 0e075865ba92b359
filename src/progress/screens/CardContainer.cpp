#include "progress/screens/CardContainer.h"

#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace UITemplate {

engine::SceneObject* CardContainer::CreateCard(const engine::SceneObject* prefab,
                                               engine::SceneObject* container, const std::string& name) {
    if (!prefab || !container) {
        engine::Log::Info("Card '" + name + "' not made: " + (prefab ? "no container" : "no card template"));
        return nullptr;
    }
    engine::SceneObject* card = engine::SceneObject::Instantiate(*prefab, container);
    card->SetName(name);
    card->SetActive(true);
    return card;
}

namespace {

// Depth first: an object is destroyed whole, so nothing below a destroyed object needs
// its own destroy, and what is below a survivor is looked at in turn.
void Collect(engine::SceneObject& object, const std::string& keep, std::vector<engine::SceneObject*>& out) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        engine::SceneObject* child = object.Child(i);
        if (child->DestroyPending()) continue;
        if (child->Name() != keep)
            out.push_back(child);
        else
            Collect(*child, keep, out);
    }
}

}  // namespace

bool CardContainer::DyingWithObject(const engine::Component& manager) {
    return manager.enabled() && manager.Object().ActiveInHierarchy();
}

void CardContainer::DestroyCards(engine::SceneObject* container) {
    if (!container) return;
    std::vector<engine::SceneObject*> doomed;
    Collect(*container, container->Name(), doomed);
    for (engine::SceneObject* object : doomed) engine::SceneObject::Destroy(object);
}

}  // namespace UITemplate
