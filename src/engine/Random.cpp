#include "engine/Random.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace engine {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(std::random_device{}());
    return engine;
}
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::lock_guard lock(Mutex());
    Engine().seed(seed);
}

float Random::Value() {
    std::lock_guard lock(Mutex());
    // 24 random bits give every float in [0,1) on the grid 2^-24, never 1.
    return static_cast<float>(Engine()() >> 40) * (1.0f / 16777216.0f);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Rejection sampling on the raw 64-bit draws rather than a standard distribution,
    // whose algorithm differs between libraries: a seed gives the same run everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<long long>(max) - min);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::lock_guard lock(Mutex());
    std::uint64_t draw = Engine()();
    while (draw >= limit) draw = Engine()();
    return static_cast<int>(min + static_cast<long long>(draw % span));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
