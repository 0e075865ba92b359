/*
 * Pins down how DateTime is built from parts, written as ISO 8601 text, read back and compared.
 * Tests whose result depends on the zone set TZ through EnvOverride, which restores it when the
 * test ends, so the expected offsets hold on machines in other zones. The test of the current time
 * also installs a fixed clock, which is static state and has to be cleared before the test
 * returns.
 */
#include <gtest/gtest.h>

#include "shared/DateTime.h"
#include "shared/TestSupport.h"

using testsupport::EnvOverride;

namespace {

// Dereferences the result of FromParts unchecked, so the parts must form a real date and time. The
// offset is in minutes east of UTC.
DateTime Local(int y, int mo, int d, int h, int mi, int s, std::int64_t f, int offset) {
    return *DateTime::FromParts(y, mo, d, h, mi, s, f, DateTime::Kind::Local, offset);
}

}  // namespace

TEST(DateTime, WritesIsoFormsByKindAndFraction) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // Fractions count ticks of a ten-millionth of a second and lose their trailing zeros: 1230000
    // prints as .123, 1 as .0000001, and 0 prints no point. An offset of -570 minutes prints as
    // -09:30.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {Local(2026, 12, 22, 19, 56, 6, 1234567, 60), "2026-12-22T19:56:06.1234567+01:00"},
        {Local(2026, 12, 22, 19, 56, 6, 1230000, 60), "2026-12-22T19:56:06.123+01:00"},
        {Local(2026, 12, 22, 19, 56, 6, 1, 60), "2026-12-22T19:56:06.0000001+01:00"},
        {Local(2026, 12, 22, 19, 56, 6, 0, -570), "2026-12-22T19:56:06-09:30"},
        {Local(2026, 6, 1, 0, 0, 0, 0, 0), "2026-06-01T00:00:00+00:00"},
        {*DateTime::FromParts(2024, 2, 29, 23, 59, 59, 9999999, DateTime::Kind::Utc),
         "2024-02-29T23:59:59.9999999Z"},
        {*DateTime::FromParts(9999, 12, 31, 23, 59, 59), "9999-12-31T23:59:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToIso8601(), c.text);
}

TEST(DateTime, RejectsImpossibleParts) {
    // Leap years follow the Gregorian rule: 2000 divides by 400 and has a 29 February, 1900
    // divides by 100 but not by 400 and has none.
    EXPECT_FALSE(DateTime::FromParts(2025, 2, 29, 0, 0, 0));
    EXPECT_TRUE(DateTime::FromParts(2000, 2, 29, 0, 0, 0));
    EXPECT_FALSE(DateTime::FromParts(1900, 2, 29, 0, 0, 0));
    EXPECT_FALSE(DateTime::FromParts(2025, 13, 1, 0, 0, 0));
    EXPECT_FALSE(DateTime::FromParts(2025, 1, 1, 24, 0, 0));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1, 0, 0, 0));
}

TEST(DateTime, ParsesWhatItWritesInItsOwnZone) {
    // POSIX TZ strings count the offset west of UTC, so -1 means one hour east.
    EnvOverride tz("TZ", "XYZ-1");  // UTC+1 all year
    for (const char* text :
         {"2026-12-22T19:56:06.1234567+01:00", "2026-12-22T19:56:06+01:00", "0001-01-01T00:00:00",
          "2024-02-29T23:59:59.9999999Z", "2026-01-02T03:04:05.5"}) {
        const auto parsed = DateTime::ParseIso8601(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->ToIso8601(), text);
    }
}

TEST(DateTime, AnOffsetFromElsewhereBecomesThisZonesLocalTime) {
    EnvOverride tz("TZ", "XYZ-1");
    // 10:00 at -05:00 is 15:00 UTC, which this zone shows as 16:00+01:00; the instant stays the
    // same.
    const auto parsed = DateTime::ParseIso8601("2026-12-22T10:00:00-05:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(parsed->ToIso8601(), "2026-12-22T16:00:00+01:00");
    EXPECT_EQ(parsed->UtcTicks(), testsupport::UtcTicks(2026, 12, 22, 15, 0, 0));
}

TEST(DateTime, RefusesMalformedText) {
    for (const char* text : {"", "2026-12-22", "2026-12-22 19:56:06", "2026-12-22T19:56",
                             "2026-13-01T00:00:00", "2026-12-22T19:56:06.", "2026-12-22T19:56:06.12345678",
                             "2026-12-22T19:56:06+0100", "2026-12-22T19:56:06+01:00Z", "2026-12-22T19:56:06z",
                             "26-12-22T19:56:06", "2026-12-22T19:56:06+01:60", "2026-12-22T19:56:60"})
        EXPECT_FALSE(DateTime::ParseIso8601(text)) << text;
}

TEST(DateTime, NowCarriesTheZonesOffsetOfTheMoment) {
    // Central European rules: +01:00 in winter, +02:00 in summer.
    EnvOverride tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    DateTime::SetClockForTests([] { return testsupport::UtcTicks(2026, 12, 22, 18, 56, 6, 1234567); });
    EXPECT_EQ(DateTime::Now().ToIso8601(), "2026-12-22T19:56:06.1234567+01:00");
    DateTime::SetClockForTests([] { return testsupport::UtcTicks(2026, 7, 1, 10, 0, 0); });
    EXPECT_EQ(DateTime::Now().ToIso8601(), "2026-07-01T12:00:00+02:00");
    EXPECT_EQ(DateTime::UtcNow().ToIso8601(), "2026-07-01T10:00:00Z");
    // The clock outlives the test, so the fixed July time would otherwise reach later tests in
    // this process.
    DateTime::SetClockForTests({});
}

TEST(DateTime, ADayLaterOrdersByTheInstant) {
    // The wheel's rule: a spin is due once the last spin plus one day lies in the past.
    const DateTime never = DateTime::MinValue();
    const DateTime now = Local(2026, 12, 22, 19, 0, 0, 0, 60);
    EXPECT_LT(DateTime::Compare(never.AddDays(1), now), 0);
    // One tick after 19:00, so a day later is still one tick ahead of now; taking that tick off
    // makes the two equal.
    const DateTime spun = Local(2026, 12, 21, 19, 0, 0, 1, 60);
    EXPECT_GT(DateTime::Compare(spun.AddDays(1), now), 0);
    EXPECT_EQ(DateTime::Compare(spun.AddDays(1).AddTicks(-1), now), 0);
    // Across a clock change: 01:30+02:00 is before 01:10+01:00.
    EXPECT_LT(DateTime::Compare(Local(2026, 10, 25, 1, 30, 0, 0, 120), Local(2026, 10, 25, 1, 10, 0, 0, 60)),
              0);
    // Going below the minimum stops at the minimum instead of wrapping.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(now.AddDays(1).ToIso8601(), "2026-12-23T19:00:00+01:00");
}
