#pragma once
#include <cstdint>

namespace engine {

// Frame time, advanced once per frame by the loop. Scaled values follow timeScale.
struct Time {
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float timeScale = 1.0f;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline std::int64_t frameCount = 0;

    // Starts a new frame of `unscaledSeconds` (clamped to a sane range).
    static void Advance(double unscaledSeconds);
    static void Reset();
};

}  // namespace engine
