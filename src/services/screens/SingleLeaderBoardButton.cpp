/*
 * Opens the fixed board named in _leaderBoard when the Button on its object is tapped, through the
 * same OpenLeaderBoard step as the package buttons.
 */
#include "services/screens/SingleLeaderBoardButton.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "services/screens/LeaderBoardButtonController.h"

namespace UITemplate {

void SingleLeaderBoardButton::LoadLeaderBoard() {
    LeaderBoardButtonController::OpenLeaderBoard(_leaderBoard);
}

void SingleLeaderBoardButton::Awake() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->onClick.Add<&SingleLeaderBoardButton::LoadLeaderBoard>(this);
        _hooked = true;
    }
}

void SingleLeaderBoardButton::OnDestroy() {
    // Awake sets the flag only when it found a Button, so without one there is nothing to remove
    // here.
    if (!_hooked) return;
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.Remove<&SingleLeaderBoardButton::LoadLeaderBoard>(this);
    _hooked = false;
}

}  // namespace UITemplate
