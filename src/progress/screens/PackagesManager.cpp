/*
 * Makes a card for each package in the presets when the screen opens and destroys them when it
 * closes; without presets the screen stays empty.
 */
#include "progress/screens/PackagesManager.h"

#include <string>

#include "engine/SceneObject.h"
#include "progress/GamePresets.h"
#include "progress/screens/CardContainer.h"
#include "progress/screens/PackageController.h"

namespace UITemplate {

void PackagesManager::OnEnable() {
    if (!GamePresets::Instance) return;
    const std::size_t count = GamePresets::Instance->Difficulties.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Names count from 1 and indices from 0: "Package1" shows package 0.
        engine::SceneObject* card =
            CardContainer::CreateCard(_packagePrefab.get(), _packages, "Package" + std::to_string(i + 1));
        // The first card that can't be made ends the filling.
        if (!card) return;
        if (auto* controller = card->GetComponent<PackageController>())
            controller->SetDifficulty(static_cast<int>(i));
    }
}

void PackagesManager::OnDisable() {
    if (CardContainer::DyingWithObject(*this)) return;
    CardContainer::DestroyCards(_packages);
}

}  // namespace UITemplate
