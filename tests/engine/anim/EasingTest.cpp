/*
 * Holds a table of easing curves to their values at the start, the middle, the end and beyond both
 * ends, then checks the lookup from text to curve. Each row also sends the curve through Name and
 * back through FromName, so the two functions have to agree with each other.
 */
#include "engine/anim/Easing.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::Easing;

namespace {

struct EaseCase {
    Ease ease;
    // Expected value at t = 0.5, from the curve's formula: InCubic gives 0.5^3 = 0.125, OutCubic 1
    // - 0.125 = 0.875. Back and Elastic overshoot, so theirs lie below 0 or above 1.
    float atHalf;
};

TEST(EasingTest, EndsAndMidpoints) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},     {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},     {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
        {Ease::InOutSine, 0.5f},      {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},      {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},      {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::OutBounce, 0.765625f},
    };
    for (const auto& c : cases) {
        const auto name = Easing::Name(c.ease);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0), 0, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1), 1, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << name;
        // Outside [0, 1] the ends hold.
        EXPECT_NEAR(Easing::Evaluate(c.ease, -1), 0, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 2), 1, 1e-6f) << name;
        // A failed ASSERT ends the whole test here, while the EXPECTs above let the remaining
        // curves run.
        ASSERT_EQ(Easing::FromName(name), c.ease) << "names round-trip: " << name;
    }
}

TEST(EasingTest, NamesInTheUsualSpellings) {
    EXPECT_EQ(Easing::FromName("easeOutQuad"), Ease::OutQuad);
    EXPECT_EQ(Easing::FromName("out_quad"), Ease::OutQuad);
    EXPECT_EQ(Easing::FromName("InOutSine"), Ease::InOutSine);
    EXPECT_EQ(Easing::FromName("LINEAR"), Ease::Linear);
    EXPECT_EQ(Easing::FromName("outback"), Ease::OutBack);
    // Unknown text gives a result that tests false, as do empty text and the prefix alone.
    EXPECT_FALSE(Easing::FromName("wobbly"));
    EXPECT_FALSE(Easing::FromName(""));
    EXPECT_FALSE(Easing::FromName("ease"));
}

}  // namespace
