#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shared/AdLocation.h"
#include "shared/GameState.h"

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
// current language) and the stars earned on this level before, and the hint price is
// read from the app settings. Restart raises the restart signal; the paid hint spends
// NumCoinForHint coins and raises the hint signal, which the board answers by taking
// back its last move; the video hint shows a rewarded video when one is ready and the
// network is there, and its reward raises the hint signal for free (with no video to
// show, the hint is granted at once and a video is loaded for next time).
//
// A paid hint with no move to take back costs nothing; without the coins it is not
// sold and the message panel says so. Either way the bulb gives a short shake and no
// hint sound plays.
class GamePlayManager : public engine::Cloneable<GamePlayManager> {
public:
    static constexpr float SHAKE_SECONDS = 0.4f;
    static constexpr float SHAKE_DISTANCE = 10.0f;
    // The message panel's message for a hint the player cannot pay for.
    static constexpr int NOT_ENOUGH_COINS_MESSAGE = 4;

    engine::Ref<engine::Image> _mainImageLevel;
    engine::Ref<engine::Image> _secondImageLevel;
    engine::Ref<engine::Text> _textLevel;
    engine::Ref<MultiLanguage::MultiLanguageText> _difficultyText;
    std::vector<engine::Ref<engine::Image>> _stars;
    engine::Ref<engine::SceneObject> _hintButton;
    engine::Ref<engine::SceneObject> _hintIcon;  // the bulb that shakes
    engine::Ref<engine::Text> _hintPrice;

    int NumCoinForHint = 15;  // read from the app settings when the screen opens
    // Played when a hint is granted.
    std::shared_ptr<engine::AudioClip> _hintSound;

    void OnRestart();
    void OnHint();
    void ShowRewarded();
    void OnVideoRewarded();
    void AdManagerOnNonSkippableAdCompleted(UITemplate::AdLocation location, bool success);
    // Shakes the bulb: a hint that was not given.
    void Refuse();
    bool Shaking() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshHeader();
    void RefreshLevelTitle();
    void OnGameStateChanged(UITemplate::GameState lastState, UITemplate::GameState newState);
    void OnCoinChanged(int lastValue, int newValue);
    void GrantHint();

    UITemplate::GameScores* subscribedRecord_ = nullptr;
    bool awoken_ = false;
};
