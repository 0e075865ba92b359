#pragma once
#include "engine/Component.h"

namespace UITemplate {

// Opens the daily wheel by itself once per run: when a spin is due, after more than
// `_wheelShowTime` seconds of game time counted in every state but the wheel and the
// sign-in message. A refused change (a swap holding the state) is tried again on the
// next frame. Opening the wheel by hand first uses up the run's opening.
class WheelController : public engine::Cloneable<WheelController> {
public:
    static inline bool AlreadyShowed = false;

    float _prepareTime = 0;
    float _wheelShowTime = 10;

    WheelController();

    // Back to the start of a run. For tests.
    static void ResetForTests() { AlreadyShowed = false; }

protected:
    void Update() override;
};

}  // namespace UITemplate
