/*
 * Checks the two calculations behind the daily wheel as plain static calls, without a scene: the
 * angle at which a spin stops, and whether a new spin is due. Both run through tables of cases,
 * the second against a fixed clock.
 */
#include "progress/screens/DailyWheel.h"

#include <gtest/gtest.h>

#include "progress/GameScores.h"
#include "shared/TestSupport.h"

namespace {

using UITemplate::DailyWheel;

// The angle is k times the whole-number sector width, plus seven turns (2520), minus 22.5. For 7
// sectors and k = 2 that is 2 x 51 + 2520 - 22.5 = 2599.5. The 22.5 stays the same whatever the
// number of sectors.
TEST(DailyWheelTest, TheSpinEndsSeventurnsPastItsSector) {
    struct Case {
        int sectors, k;
        float degrees;
    } const cases[] = {
        {8, 0, 2497.5f},                                    // 45 x 0 + 2520 - 22.5
        {8, 3, 2632.5f}, {8, 7, 2812.5f}, {6, 5, 2797.5f},  // 360 / 6 = 60
        {7, 2, 2599.5f},                                    // 360 / 7 is 51 in integers, not 51.43
        {1, 0, 2497.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DailyWheel::TargetAngle(c.sectors, c.k), c.degrees) << c.sectors << " " << c.k;
}

// Due only when the last spin is more than a whole day before now, on a clock the test
// holds still.
TEST(DailyWheelTest, ASpinIsDueMoreThanADayAfterTheLast) {
    // The zone is pinned so that the UTC ticks and the local time of Now() agree on any machine.
    testsupport::EnvOverride zone("TZ", "UTC");
    const std::int64_t now = testsupport::UtcTicks(2026, 12, 24, 12, 0, 0);
    DateTime::SetClockForTests([now] { return now; });
    const DateTime today = DateTime::Now();
    struct Case {
        const char* what;
        DateTime lastSpin;
        bool due;
    } const cases[] = {
        {"never spun", DateTime::MinValue(), true},
        {"just now", today, false},
        {"exactly a day ago", today.AddDays(-1), false},
        {"a day and a tick ago", today.AddDays(-1).AddTicks(-1), true},
        {"yesterday evening", today.AddSeconds(-16 * 3600.0), false},
        {"in the future (a clock set back)", today.AddDays(3), false},
    };
    UITemplate::GameScores scores;
    for (const Case& c : cases) {
        scores.LastSpin = c.lastSpin;
        EXPECT_EQ(DailyWheel::SpinDue(scores), c.due) << c.what;
    }
    // The clock override is static, so it is cleared here to keep the fixed time out of later
    // tests.
    DateTime::SetClockForTests({});
}

}  // namespace
