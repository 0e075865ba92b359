#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace UITemplate {

// The home screen's two start buttons, continue and new game. Continue shows only when
// there is an interrupted game to continue; the button that leads on is green, the
// other grey. Each button's animator (on it or below it) takes the triggers "show" and
// "hide"; the buttons appear one after another, 0.2 s apart, in real time.
//
// The continue button's click sets the record's FromSave, the new-game button's clears
// it; where each leads (the state it sets) is the buttons' own business.
class StartButtonsController : public engine::Cloneable<StartButtonsController> {
public:
    static constexpr float STAGGER_SECONDS = 0.2f;

    StartButtonsController() = default;
    StartButtonsController(const StartButtonsController& other);

    engine::Ref<engine::SceneObject> _continueButton;
    engine::Ref<engine::SceneObject> _newGameButton;
    engine::Color _greenColor = engine::Color::White();
    engine::Color _grayColor = engine::Color::White();

    // "hide" on every active animator on this object and below, in one frame.
    void HideButton();
    void ShowButton();
    // Shows continue only with a save, colours both buttons, and shows them.
    void PlayAnimation();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowButtons(const char* animation);
    void OnContinue();
    void OnNewGame();
    void Hook();

    // The buttons whose clicks are hooked.
    engine::SceneObject* _hookedContinue = nullptr;
    engine::SceneObject* _hookedNewGame = nullptr;
};

}  // namespace UITemplate
