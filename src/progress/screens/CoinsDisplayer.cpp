/*
 * Shows the held record's coins on a text and animates later changes. OnEnable() shows the count
 * and subscribes to that record; each change then starts an UpdateCoins() routine, which redraws
 * the label until COUNT_SECONDS have passed.
 */
#include "progress/screens/CoinsDisplayer.h"

#include <algorithm>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "progress/GameScores.h"
#include "progress/Scores.h"

namespace UITemplate {

void CoinsDisplayer::Awake() {
    _coinsText = Object().GetComponent<engine::Text>();
}

void CoinsDisplayer::OnEnable() {
    GameScores& scores = Scores::Instance();
    Show(scores.Coin());
    scores.OnCoinChanged.Add<&CoinsDisplayer::GameScoresOnOnCoinChanged>(this);
    _subscribed = &scores;
}

// A record replaced meanwhile (a cloud save loaded) may be gone: only the current one is
// touched.
void CoinsDisplayer::OnDisable() {
    // Compares addresses before touching the pointer, since the record behind it may already be
    // freed.
    if (_subscribed && _subscribed == &Scores::Instance())
        _subscribed->OnCoinChanged.Remove<&CoinsDisplayer::GameScoresOnOnCoinChanged>(this);
    _subscribed = nullptr;
}

void CoinsDisplayer::GameScoresOnOnCoinChanged(int lastValue, int newValue) {
    StartRoutine(UpdateCoins(lastValue, newValue));
}

engine::Routine CoinsDisplayer::UpdateCoins(int lastValue, int newValue) {
    Show(lastValue);
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::unscaledDeltaTime;
        const float t = std::clamp(elapsed / COUNT_SECONDS, 0.0f, 1.0f);
        // Linear in time: from 100 to 200 coins, 0.25 seconds in, t is 0.25 and the label reads
        // 125.
        const float value = static_cast<float>(lastValue) + static_cast<float>(newValue - lastValue) * t;
        Show(static_cast<int>(value));  // truncated toward zero
        co_await engine::WaitForSecondsRealtime{engine::Time::unscaledDeltaTime};
        if (elapsed >= COUNT_SECONDS) {
            // Sets the exact integer, because a float cannot hold every count above 16,777,216.
            Show(newValue);
            co_return;
        }
    }
}

void CoinsDisplayer::Show(int coins) {
    if (_coinsText) _coinsText->SetText(std::to_string(coins));
}

}  // namespace UITemplate
