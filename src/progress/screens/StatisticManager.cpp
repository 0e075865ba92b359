/*
 * Builds one numbered card per difficulty group when the object is enabled and destroys the cards
 * when it is disabled, so each opening reads the groups' figures afresh.
 */
#include "progress/screens/StatisticManager.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/screens/CardContainer.h"
#include "progress/screens/StatisticController.h"

namespace UITemplate {

void StatisticManager::OnEnable() {
    if (!GamePresets::Instance) return;
    const auto& groups = GamePresets::Instance->Difficulties;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        engine::SceneObject* card =
            CardContainer::CreateCard(_statisticPrefab.get(), _statistics, "StatisticsCard" + n);
        // Without a card the build stops here; a card that lacks its controller merely stays
        // unfilled.
        if (!card) return;
        auto* controller = card->GetComponent<StatisticController>();
        if (!controller) continue;
        // Numbered, so that a script can tell the packages' texts apart.
        if (controller->_levelsText) controller->_levelsText->Object().SetName("LevelsText" + n);
        if (controller->_timeText) controller->_timeText->Object().SetName("TimeText" + n);
        // An empty slot still uses up its number: with groups A, null, C the cards are 1 to 3, and
        // card 2 keeps the prefab's texts.
        if (groups[i]) controller->SetDifficulty(*groups[i]);
    }
}

void StatisticManager::OnDisable() {
    if (CardContainer::DyingWithObject(*this)) return;
    CardContainer::DestroyCards(_statistics);
}

}  // namespace UITemplate
