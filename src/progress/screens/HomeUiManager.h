#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace UITemplate {

class GhostAnimatorController;
class StartButtonsController;

// The home screen's intro hooks, called by the events of its "firstShow" animation:
//   SetupGhost            the mascot's entrance is prepared; the start buttons hide
//   PlayGhost             the mascot flies in once it is ready
//   PlayButtonsAnimation  the start buttons appear, after the cloud save when the player
//                         allowed the social connection (the waiting ghost shows meanwhile)
//   UnlockAnimation       the intro is over
// and its hidden replay: five taps on the screen after the intro play it again. Taps on
// anything of the screen that does not take them itself (its background, the mascot,
// the title) bubble up to this component on the screen's own object.
class HomeUiManager : public engine::Cloneable<HomeUiManager> {
public:
    static constexpr int REPLAY_TAPS = 5;

    engine::Ref<GhostAnimatorController> _ghostAnimator;
    engine::Ref<StartButtonsController> _startButtonsController;

    void SetupGhost();
    void PlayGhost();
    void PlayButtonsAnimation();
    void UnlockAnimation();
    void PlayAnimationAgain();

    bool Blocked() const { return _blockAnimation; }
    int Clicks() const { return _clicks; }

    bool OnAnimationEvent(std::string_view function) override;
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(engine::PointerEventData&) override { PlayAnimationAgain(); }

private:
    engine::Routine WaitForSaves();

    bool _blockAnimation = false;
    int _clicks = 0;
};

}  // namespace UITemplate
