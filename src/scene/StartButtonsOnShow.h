#pragma once
#include "engine/Component.h"

namespace UITemplate {
class StartButtonsController;
}

// Shows the home screen's start buttons (StartButtonsController::PlayAnimation) each
// time the home screen opens. It stands in for the home intro, which calls the same
// hook once the mascot has flown in; put it after the controller on the same object,
// so the controller is live when it runs.
class StartButtonsOnShow : public engine::Cloneable<StartButtonsOnShow> {
public:
    UITemplate::StartButtonsController* _startButtonsController = nullptr;

    void Remap(const engine::CloneMap& map) override {
        _startButtonsController = map.Map(_startButtonsController);
    }

protected:
    void OnEnable() override;
};
