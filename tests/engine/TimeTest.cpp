#include "engine/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using engine::Time;

TEST(TimeTest, TicksAdvanceScaledAndUnscaledClocks) {
    struct Step {
        float timeScale;
        double seconds;
        float delta, unscaledDelta;
        double time, unscaledTime;
    };
    // One run, step after step; the clocks accumulate.
    const std::vector<Step> steps = {
        {1.0f, 0.02, 0.02f, 0.02f, 0.02, 0.02}, {0.5f, 0.02, 0.01f, 0.02f, 0.03, 0.04},
        {0.0f, 0.05, 0.0f, 0.05f, 0.03, 0.09},  {2.0f, 0.01, 0.02f, 0.01f, 0.05, 0.10},
        {1.0f, 5.0, 0.1f, 0.1f, 0.15, 0.20},     // a stall counts as one long frame at most
        {1.0f, -1.0, 0.0f, 0.0f, 0.15, 0.20},    // a clock that went back counts nothing
        {-3.0f, 0.02, 0.0f, 0.02f, 0.15, 0.22},  // a negative scale stops time
    };
    Time::Reset();
    std::int64_t frame = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame + 1);
        Time::timeScale = s.timeScale;
        Time::Advance(s.seconds);
        ++frame;
        EXPECT_FLOAT_EQ(Time::deltaTime, s.delta);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, s.unscaledDelta);
        EXPECT_NEAR(Time::time, s.time, 1e-9);
        EXPECT_NEAR(Time::unscaledTime, s.unscaledTime, 1e-9);
        EXPECT_NEAR(Time::realtimeSinceStartup, s.unscaledTime, 1e-9);
        EXPECT_EQ(Time::frameCount, frame);
    }
    Time::Reset();
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::time, 0.0);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
