#pragma once
#include "engine/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace MultiLanguage {
class MultiLanguageText;
}

namespace UITemplate {

// The pause screen's buttons. Continue and Restart raise their gameplay signals (the
// screen's buttons also go back to the board); Skip raises the skip signal, which the
// board answers. Each time the screen opens, the skip button shows the skip price (the
// app settings', set by the scene) and can be pressed only while the player holds it; a
// press without enough coins turns its caption into "not enough coins" until it reopens.
class PauseManager : public engine::Cloneable<PauseManager> {
public:
    static constexpr const char* SKIP_CAPTION = "Skip Level";
    static constexpr const char* NOT_ENOUGH_COINS = "Not Enough Coins";

    engine::SceneObject* _skipButton = nullptr;
    engine::Text* _skipPrice = nullptr;  // the price shown on the button
    MultiLanguage::MultiLanguageText* _skipCaption = nullptr;
    int NumCoinForSkipGame = 30;

    void Continue();
    void Restart();
    void Skip();
    void SkipRefused();

    void Remap(const engine::CloneMap& map) override {
        _skipButton = map.Map(_skipButton);
        _skipPrice = map.Map(_skipPrice);
        _skipCaption = map.Map(_skipCaption);
    }

protected:
    void OnEnable() override;

private:
    // The price's coin-and-amount group on the button.
    engine::SceneObject* PriceObject() const;
};

}  // namespace UITemplate
