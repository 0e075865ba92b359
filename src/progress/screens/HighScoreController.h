#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

// The player's best score, refreshed while enabled whenever the record says it changed.
class HighScoreController : public engine::Cloneable<HighScoreController> {
public:
    engine::Ref<engine::Text> _highScoreText;

    HighScoreController() = default;
    HighScoreController(const HighScoreController& other)
        : engine::Cloneable<HighScoreController>(other), _highScoreText(other._highScoreText) {}

    void OnBestScoreChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
