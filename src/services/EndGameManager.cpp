#include "services/EndGameManager.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "flow/GameEvents.h"
#include "localisation/MultiLanguageText.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"

namespace UITemplate {

void EndGameManager::Remap(const engine::CloneMap& map) {
    _homeButton = map.Map(_homeButton);
    _packagesButton = map.Map(_packagesButton);
    _crazyGhost = map.Map(_crazyGhost);
    _discouragedGhost = map.Map(_discouragedGhost);
    _storeButton = map.Map(_storeButton);
    _restartButton = map.Map(_restartButton);
    _rateButton = map.Map(_rateButton);
    _shareButton = map.Map(_shareButton);
    _endGameText = map.Map(_endGameText);
}

bool EndGameManager::HardPackageFinished() {
    const GameScores& scores = Scores::Instance();
    try {
        const LevelGroup& group = scores.CurrentLevelGroup();
        return group.AssetName == HARDEST_GROUP && scores.CurrentLevelIndex >= group.TotalLevel;
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("End game without a package: ") + e.what());
        return false;
    }
}

void EndGameManager::OnEnable() {
    const bool hardFinished = HardPackageFinished();
    if (_crazyGhost) _crazyGhost->SetActive(hardFinished);
    if (_discouragedGhost) _discouragedGhost->SetActive(!hardFinished);
    if (_homeButton) _homeButton->SetActive(hardFinished);
    if (_packagesButton) _packagesButton->SetActive(!hardFinished);

    Scores::Instance().ClearSave();
    Scores::Save();
}

void EndGameManager::Restart() {
    GameEvents::RestartAction();
}

}  // namespace UITemplate
