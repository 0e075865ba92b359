#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shared/GameState.h"

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

// The pause screen: a dimmed overlay over the board with a centred card ("Canvas/Pause":
// Content/ContinueButton, PauseRestartButton, HomeButton; PauseManager on the card).
//
// The screen switcher puts a screen away before it shows the next one, so the board
// would vanish under the pause overlay. This component, on the canvas, keeps the
// gameplay screen in view under the pause screen instead: when the game is paused from
// the board it stops the gameplay panel's animator (so it neither fades out nor, on the
// way back, fades in again), shows the panel under the pause panel while that one is
// up, and keeps its content from taking taps and keys meanwhile. When the pause screen
// leads anywhere but back to the board, the board goes with it.
class PauseScreen : public engine::Cloneable<PauseScreen> {
public:
    PauseScreen();

    // Builds the card into the pause panel, draws the pause panel above the gameplay
    // panel and adds this component to their canvas.
    static PauseScreen* Build(engine::SceneObject* pausePanel, engine::SceneObject* gamePanel);

    engine::Ref<engine::SceneObject> _pausePanel;
    engine::Ref<engine::SceneObject> _gamePanel;
    // Played as the card comes up.
    std::shared_ptr<engine::AudioClip> _openSound;

    // The gameplay screen is being held under the pause screen.
    bool HoldingBoard() const { return holding_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(UITemplate::GameState lastState, UITemplate::GameState newState);
    void Hold(bool hold);
    void SetAnimatorEnabled(bool enabled);

    bool subscribed_ = false;
    bool holding_ = false;
    bool animatorStopped_ = false;
};
