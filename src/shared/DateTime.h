#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A calendar date and time in ticks of 100 ns since 0001-01-01 00:00:00 (proleptic
// Gregorian), with its kind: a local time carries the UTC offset it had, a UTC time is
// marked as such, and a time with no kind is just a wall-clock reading.
class DateTime {
public:
    enum class Kind : std::uint8_t { Unspecified, Utc, Local };

    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MAX_TICKS = 3'652'059 * TICKS_PER_DAY - 1;

    // The minimum date-time: 0001-01-01T00:00:00 with no kind.
    constexpr DateTime() = default;
    static DateTime MinValue() { return DateTime(); }

    // Nothing when a part is out of range (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             std::int64_t fractionTicks = 0, Kind kind = Kind::Unspecified,
                                             int offsetMinutes = 0);
    // A UTC instant shown as local time in the process's time zone.
    static DateTime LocalFromUtcTicks(std::int64_t utcTicks);

    // The current local time with the zone's present offset (the clock can be replaced
    // for tests), and the current UTC time.
    static DateTime Now();
    static DateTime UtcNow();
    // Replaces the clock behind Now and UtcNow: it returns UTC ticks. Empty restores it.
    static void SetClockForTests(std::function<std::int64_t()> utcTicks);

    std::int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kind_; }
    // The UTC offset of a local time, in minutes; 0 for the other kinds.
    int OffsetMinutes() const { return offsetMinutes_; }
    // The instant in UTC ticks; a time with no kind is taken as it stands.
    std::int64_t UtcTicks() const;

    int Year() const;
    int Month() const;
    int Day() const;

    // Clamped to the minimum and maximum date-times.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }

    // Negative, zero or positive as `a` is before, at or after `b`, by their instants
    // (UtcTicks), so local times from either side of a clock change order correctly.
    static int Compare(const DateTime& a, const DateTime& b);

    // "2026-12-22T19:56:06.1234567+01:00": the fraction only when not zero, trailing
    // zeros dropped; "+hh:mm" for a local time, "Z" for UTC, nothing for no kind.
    std::string ToIso8601() const;
    // The form above; an offset gives a local time (in this process's zone), "Z" a UTC
    // time, neither a time with no kind. Nothing for anything else.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    // Same kind, ticks and offset.
    bool operator==(const DateTime&) const = default;

private:
    constexpr DateTime(std::int64_t ticks, Kind kind, int offsetMinutes)
        : ticks_(ticks), kind_(kind), offsetMinutes_(offsetMinutes) {}

    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
    int offsetMinutes_ = 0;
};
