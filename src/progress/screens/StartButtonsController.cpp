/*
 * Notes in the record whether play starts from a save, and brings the two start buttons in and
 * out. PlayAnimation checks for a save, sets visibility and colours from it, then hands over to
 * the ShowButtons routine, which triggers the animators in turn. Separately, Hook ties the clicks
 * to OnContinue and OnNewGame; it may run repeatedly, because the hooked pointers remember what is
 * done, and OnDestroy undoes the work through them.
 */
#include "progress/screens/StartButtonsController.h"

#include <vector>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/Scores.h"

namespace UITemplate {
namespace {

// Dropping disabled animators means a hidden button gets no trigger and takes up no turn in the
// stagger.
std::vector<engine::Animator*> ActiveAnimators(const engine::SceneObject& root) {
    std::vector<engine::Animator*> animators;
    root.GetComponentsInChildren(animators);
    std::erase_if(animators, [](engine::Animator* a) { return !a->IsActiveAndEnabled(); });
    return animators;
}

// The first image on `button` or below it takes the colour; its own alpha stays (not the
// half-clear one of the button's disabled look while the intro holds it, which would stay).
void Tint(engine::SceneObject* button, engine::Color color) {
    if (!button) return;
    auto* image = button->GetComponentInChildren<engine::Image>(true);
    if (!image) return;
    const auto* selectable = button->GetComponent<engine::Button>();
    // Only the button's target graphic can be wearing the disabled look; any other image's present
    // alpha is its own and is kept.
    const bool tinted = selectable && selectable->targetGraphic.Get() == image;
    image->color = color.WithAlpha(tinted ? selectable->OwnColor().a : image->color.a);
}

// Passes null through, so unset references and unhooked pointers need no check before the call.
engine::Button* ButtonOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// The hooked pointers stay null in a copy; carried over, they would make Hook skip the copy's own
// listeners.
StartButtonsController::StartButtonsController(const StartButtonsController& other)
    : engine::Cloneable<StartButtonsController>(other),
      _continueButton(other._continueButton),
      _newGameButton(other._newGameButton),
      _greenColor(other._greenColor),
      _grayColor(other._grayColor) {}

void StartButtonsController::Awake() {
    Hook();
}

// Again at Start, for buttons set after the component was added to a live object.
void StartButtonsController::Start() {
    Hook();
}

// Goes by the hooked pointers rather than the public references, which may have been set to other
// buttons since.
void StartButtonsController::OnDestroy() {
    if (engine::Button* b = ButtonOf(_hookedContinue))
        b->onClick.Remove<&StartButtonsController::OnContinue>(this);
    if (engine::Button* b = ButtonOf(_hookedNewGame))
        b->onClick.Remove<&StartButtonsController::OnNewGame>(this);
    _hookedContinue = _hookedNewGame = nullptr;
}

// Each button is hooked once, as a second Add could make a click count twice. A button still
// missing is left for the next call.
void StartButtonsController::Hook() {
    if (!_hookedContinue && ButtonOf(_continueButton)) {
        ButtonOf(_continueButton)->onClick.Add<&StartButtonsController::OnContinue>(this);
        _hookedContinue = _continueButton;
    }
    if (!_hookedNewGame && ButtonOf(_newGameButton)) {
        ButtonOf(_newGameButton)->onClick.Add<&StartButtonsController::OnNewGame>(this);
        _hookedNewGame = _newGameButton;
    }
}

void StartButtonsController::OnContinue() {
    Scores::Instance().FromSave = true;
}

void StartButtonsController::OnNewGame() {
    Scores::Instance().FromSave = false;
}

void StartButtonsController::HideButton() {
    for (engine::Animator* animator : ActiveAnimators(Object())) animator->SetTrigger("hide");
}

void StartButtonsController::ShowButton() {
    StartRoutine(ShowButtons("show"));
}

// `animation` is read again after each wait, so it must outlive the routine, as a literal does.
engine::Routine StartButtonsController::ShowButtons(const char* animation) {
    co_await engine::WaitForSecondsRealtime{engine::Time::unscaledDeltaTime};
    // Gathered after the first wait, so buttons switched on or off meanwhile are counted rightly.
    // With two animators the second trigger follows the first by 0.2 s.
    for (engine::Animator* animator : ActiveAnimators(Object())) {
        animator->SetTrigger(animation);
        co_await engine::WaitForSecondsRealtime{STAGGER_SECONDS};
    }
}

void StartButtonsController::PlayAnimation() {
    const bool save = Scores::HasSave();
    // Comes before ShowButton: without a save, continue is already inactive when the animators are
    // gathered, and new game appears with no gap ahead of it.
    if (_continueButton) _continueButton->SetActive(save);
    Tint(_newGameButton, save ? _grayColor : _greenColor);
    Tint(_continueButton, save ? _greenColor : _grayColor);
    ShowButton();
}

}  // namespace UITemplate
