/*
 * Pins down the static random source: the same draws from the same seed, exact numbers for two
 * seeds, and the bounds of what it returns. The generator is shared state, so a test calls Seed
 * before the draws it compares, and the result depends on every draw made since then. The bounds
 * differ by type: Value and the int Range leave out the upper end, while the float Range is
 * allowed to reach it.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {
using engine::Random;

TEST(RandomTest, TheSameSeedRepeatsTheSameSequence) {
    // Reseeds on entry, so both runs with seed 42 start from the same state although the first has
    // already moved the generator on.
    auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::Value());
            out.push_back(Random::Range(-5, 7));
            out.push_back(Random::Range(2.0f, 3.0f));
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

// The engine and the reduction to a range are fixed, not left to the standard library's
// distributions, so a seeded run (the wheel, a monkey run) is the same with any library.
TEST(RandomTest, ASeedGivesTheSameDrawsWithAnyStandardLibrary) {
    Random::Seed(2026);
    std::vector<int> sectors;
    for (int i = 0; i < 8; ++i) sectors.push_back(Random::Range(0, 8));
    EXPECT_EQ(sectors, (std::vector<int>{5, 0, 1, 2, 2, 1, 4, 5}));
    Random::Seed(7);
    std::vector<int> wide;
    for (int i = 0; i < 4; ++i) wide.push_back(Random::Range(-1000000, 1000000));
    EXPECT_EQ(wide, (std::vector<int>{311015, 233250, -635122, -666954}));
    // Comes straight after the four Range calls, so it also fixes how far they move the generator;
    // a draw added above would change the expected number.
    EXPECT_EQ(Random::Value(), 0x1.2152f8p-3f);
}

TEST(RandomTest, ValuesStayInTheirRanges) {
    Random::Seed(7);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);

    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 1}, Case{0, 6}, Case{-3, 3}, Case{10, 12}, Case{INT_MIN, INT_MIN + 3},
                         Case{INT_MAX - 3, INT_MAX}}) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        // These cases have at most six possible values, so 2000 draws are ample to meet them all:
        // {-3, 3} must give -3 to 2, a set of six.
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<long long>(c.max) - c.min));
    }
    // An empty or reversed range gives its minimum.
    for (const Case c : {Case{5, 5}, Case{5, 4}, Case{0, INT_MIN}})
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    // The full int range works without overflow.
    const int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);

    for (int i = 0; i < 10000; ++i) {
        const float f = Random::Range(-2.0f, 4.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 4.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
