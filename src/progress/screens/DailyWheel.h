#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace UITemplate {

class GameScores;

// The daily wheel screen. A spin is due when the record's LastSpin is more than a day
// ago; the spin button shows only then. A spin hides both buttons and holds the screen
// (state changes are refused), draws the winning sector k uniformly from the game's
// seeded random source, and turns the wheel seven full turns plus the way to sector k
// over `_spinTime` seconds of game time with the wheel's looped sound; then the coins
// are added, `rewardAmount[k]` coins burst from the wheel with the money sound, and the
// close button comes back.
//
// The picture must match the stopping angle: sector k of the n sectors ends under the
// pointer at (360 / n) x k - 22.5 degrees (counter-clockwise positive).
class DailyWheel : public engine::Cloneable<DailyWheel> {
public:
    engine::Ref<engine::SceneObject> spinWheel;
    engine::Ref<engine::ParticleSystem> rewardParticle;
    std::vector<int> rewardAmount;
    float _spinTime = 8;
    engine::AnimationCurve spinCurve;  // authored, not read: the spin eases as tweens do
    engine::Ref<engine::SceneObject> _spinButton;
    engine::Ref<engine::SceneObject> _closeButton;
    // Shown instead of the spin button once the day's spin is used.
    engine::Ref<engine::SceneObject> _comeBackText;

    void OnSpinBtn();

    // The tween's end angle for sector k of n: the integer part formed in integers,
    // then 22.5 taken off (8 sectors, k = 3: 2632.5).
    static float TargetAngle(int sectors, int k);
    // A spin is due: LastSpin plus one day is before the current local time.
    static bool SpinDue(const GameScores& scores);

    // The sector drawn by the last spin, -1 before any (tests and tools).
    int LastSector() const { return _sector; }
    bool Spinning() const { return _spinning; }

protected:
    void OnEnable() override;

private:
    void Reward();

    int _sector = -1;
    bool _spinning = false;
};

}  // namespace UITemplate
