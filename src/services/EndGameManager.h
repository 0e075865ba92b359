#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
}
namespace MultiLanguage {
class MultiLanguageText;
}

namespace UITemplate {

// The end-game screen, shown after a package's last level. Each time it opens it picks
// the mascot and the way back: the overjoyed ghost and the home button once the hardest
// package ("HardLevelGroup") is finished, else the discouraged ghost and the packages
// button; then it drops the interrupted game, if the record holds one, and saves the
// record. The action buttons and the heading stay as the scene set them.
class EndGameManager : public engine::Cloneable<EndGameManager> {
public:
    static constexpr const char* HARDEST_GROUP = "HardLevelGroup";

    engine::SceneObject* _homeButton = nullptr;
    engine::SceneObject* _packagesButton = nullptr;
    engine::SceneObject* _crazyGhost = nullptr;
    engine::SceneObject* _discouragedGhost = nullptr;
    engine::SceneObject* _storeButton = nullptr;
    engine::SceneObject* _restartButton = nullptr;
    engine::SceneObject* _rateButton = nullptr;
    engine::SceneObject* _shareButton = nullptr;
    MultiLanguage::MultiLanguageText* _endGameText = nullptr;
    engine::Color _gameOverColor{1, 0, 0, 1};
    engine::Color _victoryColor{0, 1, 0, 1};

    static inline bool AllLevelComplete = false;
    static inline bool Unbelievable = false;

    // Raises the restart signal: the board replays the level.
    void Restart();
    // The hardest package has just been finished.
    static bool HardPackageFinished();

    void Remap(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;
};

}  // namespace UITemplate
