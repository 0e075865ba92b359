#pragma once
#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace UITemplate {

// The pause screen's buttons. Continue and Restart raise their gameplay signals (the
// screen's buttons also go back to the board); each time the screen opens, the skip
// button (when the scene has one) can be pressed only while the player holds the skip
// price in coins.
class PauseManager : public engine::Cloneable<PauseManager> {
public:
    // The skip price until the app settings carry one.
    static constexpr int DEFAULT_COINS_FOR_SKIP = 30;

    engine::SceneObject* _skipButton = nullptr;
    int NumCoinForSkipGame = DEFAULT_COINS_FOR_SKIP;

    void Continue();
    void Restart();
    void Skip();

    void Remap(const engine::CloneMap& map) override { _skipButton = map.Map(_skipButton); }

protected:
    void OnEnable() override;
};

}  // namespace UITemplate
