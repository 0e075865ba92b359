#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

// The player's best score, refreshed while enabled whenever the record says it changed.
class HighScoreController : public engine::Cloneable<HighScoreController> {
public:
    engine::Text* _highScoreText = nullptr;

    HighScoreController() = default;
    HighScoreController(const HighScoreController& other)
        : engine::Cloneable<HighScoreController>(other), _highScoreText(other._highScoreText) {}

    void OnBestScoreChanged();

    void Remap(const engine::CloneMap& map) override { _highScoreText = map.Map(_highScoreText); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
