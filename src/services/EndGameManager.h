#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
namespace MultiLanguage {
class MultiLanguageText;
}

namespace UITemplate {

// The end-game screen, shown after a package's last level. Each time it opens it picks
// the mascot and the way back: the overjoyed ghost and the home button once the hardest
// package ("HardLevelGroup") is finished, else the discouraged ghost and the packages
// button. With an interrupted game in the record it presents that game's score against
// the best one (two filling circles and a count-up); then it drops the interrupted game
// and saves the record. Without one the action buttons and the heading stay as the scene
// set them.
//
// Share() captures the screen to "screenshot.png" in the data folder and hands it, with
// the store links, to the share sheet; a share asked for while one is under way is ignored.
class EndGameManager : public engine::Cloneable<EndGameManager> {
public:
    static constexpr const char* HARDEST_GROUP = "HardLevelGroup";

    static constexpr const char* SCREENSHOT_FILE = "screenshot.png";
    static constexpr float COUNT_SECONDS = 0.7f;

    engine::Ref<engine::SceneObject> _victoryAnimation;
    engine::Ref<engine::SceneObject> _scoreCircles;
    engine::Ref<engine::SceneObject> _homeButton;
    engine::Ref<engine::SceneObject> _packagesButton;
    engine::Ref<engine::SceneObject> _crazyGhost;
    engine::Ref<engine::SceneObject> _discouragedGhost;
    engine::Ref<engine::Image> _recordScoreCircle;
    engine::Ref<engine::Image> _currentScoreCircle;
    engine::Ref<engine::SceneObject> _storeButton;
    engine::Ref<engine::SceneObject> _restartButton;
    engine::Ref<engine::SceneObject> _rateButton;
    engine::Ref<engine::SceneObject> _shareButton;
    engine::Ref<engine::Text> _currentScoreText;
    engine::Ref<MultiLanguage::MultiLanguageText> _endGameText;
    engine::Color _gameOverColor{1, 0, 0, 1};
    engine::Color _victoryColor{0, 1, 0, 1};

    static inline bool AllLevelComplete = false;
    static inline bool Unbelievable = false;

    // Raises the restart signal: the board replays the level.
    void Restart();
    void Share();
    // The publisher's page in the store.
    void OpenStore();
    // Starts the score presentation (`allCompleted` is not used).
    void ShowCircles(int currentScore, bool allCompleted, bool unbelievable);
    bool Sharing() const { return _block; }

    // The best-score circle's fill and the current score's share of the circle: both
    // against the larger of 500 and 1.3 x the best score.
    struct Fills {
        float record, ratio;
    };
    static Fills CircleFills(int bestScore, int score);
    // "AppStore: <link>\nGooglePlay: <link>": the share text with the store links.
    static std::string ShareText();
    // The hardest package has just been finished.
    static bool HardPackageFinished();

protected:
    void OnEnable() override;

private:
    engine::Routine ScorePresentation(int score, bool unbelievable);
    engine::Routine ShareRoutine();

    bool _block = false;
};

}  // namespace UITemplate
