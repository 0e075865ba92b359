/*
 * Checks how a curve evaluates between, at and outside its keys, and how its key list changes.
 * Expected values are worked out by hand from the Hermite formula or from a straight line, and
 * compared with small tolerances where rounding matters.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct CurveCase {
    const char* what;
    float time;
    float expected;
};

// Keys at 0 (value 0, slope 0), 1 (value 10, slope 0), 3 (value 4, in slope -6).
AnimationCurve ThreeKeys() {
    // A key is time, value, in slope, out slope. The key at 1 is listed first on purpose:
    // evaluation gives the right segment only if construction sorts by time.
    return AnimationCurve{{1, 10, 0, 0}, {0, 0, 0, 0}, {3, 4, -6, 0}};
}

TEST(AnimationCurveTest, HermiteValuesAtKeysBetweenAndClamped) {
    const AnimationCurve curve = ThreeKeys();
    const CurveCase cases[] = {
        {"before the first key holds the first value", -5.0f, 0.0f},
        {"at the first key", 0.0f, 0.0f},
        {"flat tangents give smoothstep: halfway is half", 0.5f, 5.0f},
        {"quarter way: 3s^2 - 2s^3 = 0.15625", 0.25f, 1.5625f},
        {"at a middle key", 1.0f, 10.0f},
        // s = 0.5, dt = 2: 0.5*10 + 0.5*4 + (-0.125)*2*(-6) = 8.5
        {"between keys with an arriving slope", 2.0f, 8.5f},
        {"at the last key", 3.0f, 4.0f},
        {"after the last key holds the last value", 99.0f, 4.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f) << c.what;
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    // A line's tangents reproduce the line exactly between its keys.
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    // The slope is (6 - 2) / (3 - 1) = 2, so at 2.75 the line gives 2 + 1.75 * 2 = 5.5.
    for (float t : {1.0f, 1.3f, 2.0f, 2.75f, 3.0f})
        EXPECT_NEAR(line.Evaluate(t), 2 + (t - 1) * 2, 1e-4f) << t;
    EXPECT_FLOAT_EQ(line.Evaluate(0), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(4), 6);

    // An infinite out tangent holds the value until the next key (a step).
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{{0, 1, 0, inf}, {1, 5, 0, 0}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurveTest, ZeroSlopeKeysNeverOvershootBetweenNeighbours) {
    // Up, dip below, settle: with flat keys each segment stays between its two values,
    // so a move that settles never wobbles past its keys.
    const AnimationCurve y{{0.84f, 0, 0, 0}, {1.39f, 155, 0, 0}, {1.6733f, 84, 0, 0}, {1.9733f, 100, 0, 0}};
    const auto& keys = y.Keys();
    // Comparing i + 1 with the size pairs each key with its successor and avoids subtracting from
    // an unsigned size.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float lo = std::min(keys[i].value, keys[i + 1].value);
        const float hi = std::max(keys[i].value, keys[i + 1].value);
        // Both ends are sampled, where the curve meets its bounds exactly; the small margin
        // absorbs float rounding there.
        for (int step = 0; step <= 50; ++step) {
            const float t = keys[i].time + (keys[i + 1].time - keys[i].time) * static_cast<float>(step) / 50;
            EXPECT_GE(y.Evaluate(t), lo - 1e-3f) << t;
            EXPECT_LE(y.Evaluate(t), hi + 1e-3f) << t;
        }
    }
    EXPECT_FLOAT_EQ(y.Evaluate(0), 0) << "held before the first key";
    EXPECT_FLOAT_EQ(y.Evaluate(5), 100) << "held after the last";
}

TEST(AnimationCurveTest, KeysStaySortedAndReplaceAtSameTime) {
    AnimationCurve curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0) << "an empty curve is zero";
    curve.AddKey(2, 20);
    curve.AddKey(0, 0);
    // AddKey returns the index after sorting: time 1 lands between 0 and 2.
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 12), 1) << "same time replaces";
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_FLOAT_EQ(curve.Keys()[1].value, 12);
    EXPECT_FLOAT_EQ(curve.EndTime(), 2);
    // Takes an index, not a time. Index 2 is the key with value 20, so the key at time 1 becomes
    // the last and its 12 is held from there on.
    curve.RemoveKey(2);
    curve.RemoveKey(7);  // out of range: ignored
    EXPECT_FLOAT_EQ(curve.Evaluate(5), 12);

    const AnimationCurve single{{0.5f, 3, 0, 0}};
    EXPECT_FLOAT_EQ(single.Evaluate(-1), 3);
    EXPECT_FLOAT_EQ(single.Evaluate(2), 3);
}

}  // namespace
