#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class AudioClip;
class Image;
class SceneObject;
class Text;
}  // namespace engine
namespace MultiLanguage {
class MultiLanguageText;
}
namespace UITemplate {
class GameScores;
}

// The gameplay screen's own controls around the board. Each time the screen opens, the
// header takes the package's colours, its name, the level's title ("Level 7" in the
// current language) and the stars earned on this level before. Restart raises the restart signal; the paid
// hint spends NumCoinForHint coins and raises the hint signal, which the board answers by taking back its
// last move; the video hint's reward raises the hint signal for free.
//
// A hint costs nothing and does nothing when the board has no move to take back, and
// the hint button can only be pressed while the player holds the price (it follows the
// record's coins).
class GamePlayManager : public engine::Cloneable<GamePlayManager> {
public:
    // The hint price until the app settings carry one.
    static constexpr int DEFAULT_COINS_FOR_HINT = 15;

    engine::Image* _mainImageLevel = nullptr;
    engine::Image* _secondImageLevel = nullptr;
    engine::Text* _textLevel = nullptr;
    MultiLanguage::MultiLanguageText* _difficultyText = nullptr;
    std::vector<engine::Image*> _stars;
    engine::SceneObject* _hintButton = nullptr;

    int NumCoinForHint = DEFAULT_COINS_FOR_HINT;
    // Played when a hint is granted.
    std::shared_ptr<engine::AudioClip> _hintSound;

    void OnRestart();
    void OnHint();
    void OnVideoRewarded();

    void Remap(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshLevelTitle();
    void RefreshHint();
    void OnCoinChanged(int lastValue, int newValue);
    void GrantHint();

    UITemplate::GameScores* subscribedRecord_ = nullptr;
};
