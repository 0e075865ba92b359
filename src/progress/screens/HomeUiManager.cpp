/*
 * Runs the home screen's intro from named animation events and replays it after enough taps.
 * SetupGhost() sets a block that UnlockAnimation() clears; while it is set, taps are not counted
 * and PlayButtonsAnimation() waits behind a loader before the buttons appear.
 */
#include "progress/screens/HomeUiManager.h"

#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "mascot/GhostAnimatorController.h"
#include "mascot/RocketGhostController.h"
#include "progress/Scores.h"
#include "progress/screens/StartButtonsController.h"
#include "services/SocialFunctions.h"

namespace UITemplate {

bool HomeUiManager::OnAnimationEvent(std::string_view function) {
    if (function == "SetupGhost")
        SetupGhost();
    else if (function == "PlayGhost")
        PlayGhost();
    else if (function == "PlayButtonsAnimation")
        PlayButtonsAnimation();
    else if (function == "UnlockAnimation")
        UnlockAnimation();
    else
        return false;
    // True tells the caller the name was handled; an unknown name returns false above.
    return true;
}

void HomeUiManager::SetupGhost() {
    if (_ghostAnimator) _ghostAnimator->SetupGhost();
    _blockAnimation = true;
    if (_startButtonsController) _startButtonsController->HideButton();
}

void HomeUiManager::PlayGhost() {
    if (_ghostAnimator) _ghostAnimator->Play();
}

void HomeUiManager::PlayButtonsAnimation() {
    StartRoutine(WaitForSaves());
}

void HomeUiManager::UnlockAnimation() {
    _blockAnimation = false;
}

void HomeUiManager::PlayAnimationAgain() {
    if (!_blockAnimation) ++_clicks;
    if (_clicks < REPLAY_TAPS) return;
    // Reset so that the next replay takes a full five taps again.
    _clicks = 0;
    if (auto* animator = Object().GetComponent<engine::Animator>()) animator->SetTrigger("firstShow");
}

engine::Routine HomeUiManager::WaitForSaves() {
    // With the intro already unlocked there is no wait, and no loader is made.
    if (!_blockAnimation) {
        if (_startButtonsController) _startButtonsController->PlayAnimation();
        co_return;
    }
    engine::SceneObject* loader = engine::Resources::Instantiate("Prefabs/Loader", &Object());
    // The token tells whether the loader still exists; the raw pointers must not be used once it
    // has expired. Without a loader the token is empty and counts as expired.
    const auto alive = loader ? loader->AliveToken() : std::weak_ptr<void>();
    auto* waiting = loader ? loader->GetComponent<RocketGhostController>() : nullptr;
    for (;;) {
        // Without the ghost (gone, or no template) there is nothing to wait with.
        const bool ghostGone = !waiting || alive.expired();
        // Any one condition ends the wait. ghostGone has to come before TimeOut(), which would
        // otherwise be called on a null or destroyed object.
        if (SocialFunctions::SaveLoaded || !Scores::Instance().GooglePlayMessageAllowed || ghostGone ||
            waiting->TimeOut()) {
            if (!ghostGone) engine::SceneObject::Destroy(loader);
            if (_startButtonsController) _startButtonsController->PlayAnimation();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace UITemplate
