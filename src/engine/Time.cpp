/*
 * Turns one measured frame length into the shared scaled and unscaled clocks, all fed by the same
 * clamped step.
 */
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double unscaledSeconds) {
    // A long stall (debugger, dragged window) must not teleport animations.
    const double dt = std::clamp(unscaledSeconds, 0.0, 0.1);
    // A negative timeScale counts as 0, so Advance can pause scaled time but not reverse it.
    const float scale = std::max(0.0f, timeScale);
    unscaledDeltaTime = static_cast<float>(dt);
    deltaTime = static_cast<float>(dt * scale);
    unscaledTime += dt;
    time += dt * scale;
    realtimeSinceStartup += dt;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    time = unscaledTime = realtimeSinceStartup = 0.0;
    frameCount = 0;
}

}  // namespace engine
