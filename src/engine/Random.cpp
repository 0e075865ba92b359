#include "engine/Random.h"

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
    std::lock_guard lock(Mutex());
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(Engine()));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
