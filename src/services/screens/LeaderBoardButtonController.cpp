/*
 * Ties a leaderboard button to a package and turns a tap into a change of game state.
 * SetDifficulty paints the button and keeps the package; the tap passes the package's
 * LevelGroupName to OpenLeaderBoard. That static step hands the name over through
 * LeaderBoardManager::GameModeString, which the board screen reads when it is enabled.
 * SingleLeaderBoardButton uses the same step.
 */
#include "services/screens/LeaderBoardButtonController.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "localisation/MultiLanguageText.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/PackageController.h"
#include "services/screens/LeaderBoardManager.h"

namespace UITemplate {

// A copy keeps the authored references and is hooked to its own button when it wakes.
LeaderBoardButtonController::LeaderBoardButtonController(const LeaderBoardButtonController& other)
    : engine::Cloneable<LeaderBoardButtonController>(other),
      _difficultyText(other._difficultyText),
      _difficultyImage(other._difficultyImage),
      _difficulty(other._difficulty) {}

void LeaderBoardButtonController::SetDifficulty(const LevelGroup& difficulty) {
    // Only the address is kept, so the LevelGroup must outlive this button or be replaced by
    // another call.
    _difficulty = &difficulty;
    if (_difficultyText) {
        _difficultyText->SetTranslateId(difficulty.LevelGroupName);
        _difficultyText->color =
            PackageController::TextColorOn(difficulty.MainColor);  // legible on dark ones
    }
    if (_difficultyImage)
        _difficultyImage->color = PackageController::CaptionBackground(difficulty.MainColor);
}

void LeaderBoardButtonController::OpenLeaderBoard(const std::string& leaderBoardType) {
    // Stored before the checks, so the choice is kept even when the player is offline or is sent
    // to the connect prompt first.
    LeaderBoardManager::GameModeString = leaderBoardType;
    if (!GameManager::IsInternetAvailable()) return;
    GameManager::SetGameState(Scores::Instance().GooglePlayMessageAllowed ? GameState::LeaderBoard
                                                                          : GameState::GamePlatformMessage);
}

void LeaderBoardButtonController::LoadLeaderBoard() {
    // A button that was not given a package ignores the tap.
    if (_difficulty) OpenLeaderBoard(_difficulty->LevelGroupName);
}

void LeaderBoardButtonController::Awake() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->onClick.Add<&LeaderBoardButtonController::LoadLeaderBoard>(this);
        _hooked = true;
    }
}

void LeaderBoardButtonController::OnDestroy() {
    // The copy constructor leaves _hooked false, so a clone destroyed before it woke does not try
    // to remove a handler it did not add.
    if (!_hooked) return;
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.Remove<&LeaderBoardButtonController::LoadLeaderBoard>(this);
    _hooked = false;
}

}  // namespace UITemplate
