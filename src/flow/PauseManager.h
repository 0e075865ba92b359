#pragma once
#include "engine/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace UITemplate {

// The pause screen's buttons. Continue and Restart raise their gameplay signals (the
// screen's buttons also go back to the board); Skip raises the skip signal, which the
// board answers. Each time the screen opens, the skip button shows the skip price (the
// app settings', set by the scene) and can be pressed only while the player holds it.
class PauseManager : public engine::Cloneable<PauseManager> {
public:
    engine::SceneObject* _skipButton = nullptr;
    engine::Text* _skipPrice = nullptr;  // the price shown on the button
    int NumCoinForSkipGame = 30;

    void Continue();
    void Restart();
    void Skip();

    void Remap(const engine::CloneMap& map) override {
        _skipButton = map.Map(_skipButton);
        _skipPrice = map.Map(_skipPrice);
    }

protected:
    void OnEnable() override;
};

}  // namespace UITemplate
