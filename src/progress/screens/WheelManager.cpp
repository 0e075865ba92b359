/*
 * Turns the wheel for a random time, reads the sector from the angle it stopped at, and eases it
 * back to that sector's start. The angle alone decides the result.
 */
#include "progress/screens/WheelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace UITemplate {
namespace {

// fmod keeps the sign, so -90 stays -90 and becomes 270 here.
float Normalised(float degrees) {
    const float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

// The clamp matters at the seam: a tiny negative angle plus 360 can round to 360 itself, which
// would give sector 8 of 0 to 7.
int WheelManager::SectorOf(float degrees) {
    return std::clamp(static_cast<int>(Normalised(degrees) / 45.0f), 0,
                      static_cast<int>(_sectors.size()) - 1);
}

void WheelManager::Spin() {
    if (_wheelTransform) StartRoutine(SpinRoutine());
}

// The screen turns only about z: the x and y parts of the speed have nothing to turn.
engine::Routine WheelManager::SpinRoutine() {
    const float duration = engine::Random::Range(0.5f, 2.0f);
    engine::RectTransform& wheel = _wheelTransform->Rect();
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += engine::Time::deltaTime;
        wheel.SetRotation(wheel.rotation() + _rotateSpeed.z * engine::Time::deltaTime);
        co_await engine::WaitForSeconds{engine::Time::deltaTime};
    }
    // Whole turns are dropped first, or the settle would unwind them. An angle of 820 becomes 100,
    // sector 2, and eases to 90.
    const float a = Normalised(wheel.rotation());
    const int b = SectorOf(a);
    engine::Log::Info("Sector " + std::to_string(b));
    engine::Log::Info(std::to_string(_sectors[static_cast<std::size_t>(b)]));
    const float target = static_cast<float>(b) * 45.0f;
    for (float elapsed = 0;;) {
        elapsed += engine::Time::deltaTime;
        const float f = std::min(elapsed * 2.0f, 1.0f);
        wheel.SetRotation(a + (target - a) * f);
        if (f >= 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace UITemplate
