/*
 * Checks contrast ratios against known pairs, then uses the same ratio to judge DarkenedFor. A
 * darkened colour has to reach the wanted contrast without overshooting, keep its hue and alpha,
 * and stay untouched when it already passes.
 */
#include "engine/Color.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;

// The ratio is (lighter + 0.05) / (darker + 0.05) on linear luminance: white on black gives 1.05 /
// 0.05 = 21, and equal colours give 1.
TEST(ColorTest, ContrastRatioFollowsTheReadabilityFormula) {
    struct Case {
        const char* x;
        const char* y;
        float ratio;
    } const cases[] = {
        {"#000000", "#FFFFFF", 21.0f},
        {"#FFFFFF", "#000000", 21.0f},  // order does not matter
        {"#777777", "#777777", 1.0f},
        {"#767676", "#FFFFFF", 4.54f},  // the usual lightest grey that passes on white
        {"#D94C08", "#FFFFFF", 4.21f},
        {"#17324A", "#623FC9", 1.93f},
        {"#808080", "#000000", 5.32f},  // sRGB decoded: mid grey is not half as bright
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Color::ContrastRatio(*Color::FromHex(c.x), *Color::FromHex(c.y)), c.ratio, 0.01f)
            << c.x << " / " << c.y;
}

TEST(ColorTest, DarkenedForReachesTheRatioWithTheLightestShadeOfTheSameHue) {
    const Color white = Color::White();
    for (const char* hex : {"#D94C08", "#20D98E", "#51A2FF", "#FFFFFF"}) {
        const Color base = *Color::FromHex(hex);
        const Color dark = base.DarkenedFor(white, 4.5f);
        EXPECT_GE(Color::ContrastRatio(dark, white), 4.5f) << hex;
        // Black would also pass the lower bound, so this upper bound holds the result close to the
        // target.
        EXPECT_LT(Color::ContrastRatio(dark, white), 4.6f) << hex << " darker than it needs to be";
        // The ratios divide by red, so a colour without red is left out.
        if (base.r > 0) {
            EXPECT_NEAR(dark.g / dark.r, base.g / base.r, 1e-3f) << hex;  // the hue stays
            EXPECT_NEAR(dark.b / dark.r, base.b / base.r, 1e-3f) << hex;
        }
        EXPECT_EQ(dark.a, base.a);
    }
    const Color purple = *Color::FromHex("#623FC9");  // already reads: left alone
    EXPECT_EQ(purple.DarkenedFor(white, 4.5f), purple);
}

}  // namespace
