#include "progress/screens/DailyWheel.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "flow/GameManager.h"
#include "progress/GameScores.h"
#include "progress/Scores.h"
#include "progress/screens/WheelController.h"

namespace UITemplate {

float DailyWheel::TargetAngle(int sectors, int k) {
    return static_cast<float>(360 / sectors * k + 2520) - 22.5f;
}

bool DailyWheel::SpinDue(const GameScores& scores) {
    return DateTime::Compare(scores.LastSpin.AddDays(1), DateTime::Now()) < 0;
}

void DailyWheel::OnEnable() {
    if (rewardParticle) rewardParticle->emissionEnabled = false;
    WheelController::AlreadyShowed = true;
    const bool due = SpinDue(Scores::Instance());
    if (!due && _spinButton) _spinButton->SetActive(false);
    if (_comeBackText) _comeBackText->SetActive(!due && !_spinning);
}

void DailyWheel::OnSpinBtn() {
    if (_spinning) return;
    if (rewardAmount.empty()) {
        engine::Log::Info("Daily wheel: no reward amounts, nothing to spin");
        return;
    }
    if (_spinButton) _spinButton->SetActive(false);
    if (_closeButton) _closeButton->SetActive(false);
    GameManager::SetBlockChangeGameState(true);
    _spinning = true;
    const int n = static_cast<int>(rewardAmount.size());
    _sector = engine::Random::Range(0, n);
    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    if (!spinWheel) {
        Reward();
        return;
    }
    engine::Tween::RotateTo(*spinWheel, TargetAngle(n, _sector), _spinTime).OnComplete([this] { Reward(); });
}

void DailyWheel::Reward() {
    SoundManager::StopSoundLooping();
    GameScores& scores = Scores::Instance();
    // Stamped with the reward, not at the start: the coins are saved as they change, and
    // a game closed during the spin keeps its spin for the next run instead of losing it.
    scores.LastSpin = DateTime::Now();
    const int amount = rewardAmount[static_cast<std::size_t>(_sector)];
    // Never past what a saved record may hold (it would be cut back on the next start).
    const long long total = static_cast<long long>(scores.Coin()) + amount;
    scores.SetCoin(static_cast<int>(std::min<long long>(total, GameScores::MAX_COIN)));
    engine::Log::Info("Daily wheel: sector " + std::to_string(_sector) + ", " + std::to_string(amount) +
                      " coins");
    if (rewardParticle) {
        rewardParticle->emissionEnabled = true;
        rewardParticle->Emit(amount);
    }
    SoundManager::Play(SoundType::Money, 0.6f, false);
    _spinning = false;
    GameManager::SetBlockChangeGameState(false);
    if (_closeButton) _closeButton->SetActive(true);
    if (_comeBackText) _comeBackText->SetActive(true);
}

}  // namespace UITemplate
