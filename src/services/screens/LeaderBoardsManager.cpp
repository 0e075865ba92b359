/*
 * Rebuilds the list of package buttons at each opening and clears it at closing. CardContainer
 * creates and destroys the objects, and LeaderBoardButtonController receives the package that its
 * tap will open.
 */
#include "services/screens/LeaderBoardsManager.h"

#include <string>

#include "engine/SceneObject.h"
#include "progress/GamePresets.h"
#include "progress/screens/CardContainer.h"
#include "services/screens/LeaderBoardButtonController.h"

namespace UITemplate {

void LeaderBoardsManager::OnEnable() {
    if (!GamePresets::Instance) return;
    const auto& groups = GamePresets::Instance->Difficulties;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        engine::SceneObject* button = CardContainer::CreateCard(_leaderBoardsPrefab.get(), _parent,
                                                                "LeaderBoardButton" + std::to_string(i + 1));
        if (!button) return;
        // An empty entry in Difficulties still gets a button, so numbering follows the index, but
        // its controller has no package and ignores taps.
        if (auto* controller = button->GetComponent<LeaderBoardButtonController>(); controller && groups[i])
            controller->SetDifficulty(*groups[i]);
    }
}

void LeaderBoardsManager::OnDisable() {
    if (CardContainer::DyingWithObject(*this)) return;
    CardContainer::DestroyCards(_parent);
}

}  // namespace UITemplate
