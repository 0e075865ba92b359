#pragma once
#include <cstdint>

namespace levels {

// Small deterministic generator (splitmix64): the same seed gives the same levels on
// every platform, which the standard distributions do not promise.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}

    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n), n > 0.
    int Below(int n) {
        const uint64_t limit = ~uint64_t{0} - (~uint64_t{0} % static_cast<uint64_t>(n));
        uint64_t v;
        do v = Next();
        while (v >= limit);
        return static_cast<int>(v % static_cast<uint64_t>(n));
    }

    // Uniform in [lo, hi].
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t _state;
};

}  // namespace levels
