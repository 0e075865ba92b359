#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace UITemplate {

class GameScores;

// A label showing the player's coins. While it is visible, a change of the coins counts
// from the old value to the new one over one second of real time instead of jumping;
// enabling it shows the current count at once. The label is the text on its own object.
class CoinsDisplayer : public engine::Cloneable<CoinsDisplayer> {
public:
    static constexpr float COUNT_SECONDS = 1.0f;

    CoinsDisplayer() = default;
    CoinsDisplayer(const CoinsDisplayer& other) : engine::Cloneable<CoinsDisplayer>(other) {}

    // Handler of the record's OnCoinChanged.
    void GameScoresOnOnCoinChanged(int lastValue, int newValue);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateCoins(int lastValue, int newValue);
    void Show(int coins);

    engine::Text* _coinsText = nullptr;
    GameScores* _subscribed = nullptr;  // the record subscribed to while enabled
};

}  // namespace UITemplate
