#include "progress/screens/StatisticController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using UITemplate::StatisticController;

TEST(StatisticControllerTest, AverageTimeReadsAsAClock) {
    struct Case {
        float seconds;
        const char* shown;
    } const cases[] = {
        {0, "0:00"},
        {2.09f, "0:02"},
        {75.9f, "1:15"},  // whole seconds, not rounded up
        {65, "1:05"},     // seconds always in two digits
        {3599, "59:59"},
        {3725, "1:02:05"},   // past the hour: hours, then minutes in two digits
        {59.9996f, "1:00"},  // to the nearest millisecond first
        {59.9994f, "0:59"},
        {-3, "-:--"},  // a stored value that cannot be an average
        {std::numeric_limits<float>::quiet_NaN(), "-:--"},
        {std::numeric_limits<float>::infinity(), "-:--"},
        {std::numeric_limits<float>::max(), "-:--"},  // no count of milliseconds holds it
        {3.6e9f, "1000000:00:00"},                    // far past any play, still counted
    };
    for (const Case& c : cases) EXPECT_EQ(StatisticController::FormatTime(c.seconds), c.shown) << c.seconds;
}

}  // namespace
