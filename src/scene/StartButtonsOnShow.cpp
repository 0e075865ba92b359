#include "scene/StartButtonsOnShow.h"

#include "progress/StartButtonsController.h"

void StartButtonsOnShow::OnEnable() {
    if (_startButtonsController) _startButtonsController->PlayAnimation();
}
