#include "progress/screens/StatisticController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using UITemplate::StatisticController;

TEST(StatisticControllerTest, AverageTimeReadsMinutesColonSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    } const cases[] = {
        {0, "0:0"},
        {75.9f, "1:15"},    // whole seconds, not rounded up
        {65, "1:5"},        // no leading zero
        {3725, "2:5"},      // 1 h 2 min 5 s: the hour is dropped
        {59.9996f, "1:0"},  // to the nearest millisecond first
        {59.9994f, "0:59"},
        {-3, "0:0"},  // a stored value that cannot be an average
        {std::numeric_limits<float>::quiet_NaN(), "0:0"},
        {std::numeric_limits<float>::infinity(), "0:0"},
        {std::numeric_limits<float>::max(), "0:0"},  // no count of milliseconds holds it
        {3.6e9f, "0:0"},                             // a million hours: the hours are dropped
    };
    for (const Case& c : cases) EXPECT_EQ(StatisticController::FormatTime(c.seconds), c.shown) << c.seconds;
}

}  // namespace
