#pragma once
#include <string>

#include "engine/Component.h"
#include "shared/GameState.h"

namespace UITemplate {

// A button that sets a fixed state, or goes back, when clicked. With neither configured
// it adds no click handler: the scene wires it by hand (e.g. ChangeStateTo by name).
class ChangeStateButton : public engine::Cloneable<ChangeStateButton> {
public:
    GameState _nextState = GameState::None;
    bool _toLastState = false;

    void ChangeState();
    void ChangeStateTo(GameState newState);
    // The state of a name in any letter case ("gameplay"); an unknown name is logged.
    void ChangeStateTo(const std::string& newState);
    void ChangeStateToLast();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Wire();
    bool _wired = false;
};

}  // namespace UITemplate
