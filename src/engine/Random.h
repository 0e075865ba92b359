#pragma once
#include <cstdint>

namespace engine {

// The game's uniform random source; seedable so headless runs repeat exactly.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform in [0, 1).
    static float Value();
    // Uniform in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    // Uniform in [min, max].
    static float Range(float min, float max);
};

}  // namespace engine
