#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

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

    engine::Ref<engine::SceneObject> _skipButton;
    engine::Ref<engine::Text> _skipPrice;  // the price shown on the button
    engine::Ref<MultiLanguage::MultiLanguageText> _skipCaption;
    int NumCoinForSkipGame = 30;

    void Continue();
    void Restart();
    void Skip();
    void SkipRefused();

protected:
    void OnEnable() override;

private:
    // The price's coin-and-amount group on the button.
    engine::SceneObject* PriceObject() const;
};

}  // namespace UITemplate
