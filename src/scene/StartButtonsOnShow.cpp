/*
 * Starts the buttons' animation on enable, or does nothing without a controller.
 */
#include "scene/StartButtonsOnShow.h"

#include "progress/screens/StartButtonsController.h"

void StartButtonsOnShow::OnEnable() {
    if (_startButtonsController) _startButtonsController->PlayAnimation();
}
