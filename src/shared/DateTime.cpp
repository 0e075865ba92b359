/*
 * Turns instants into calendar fields and ISO 8601 text and back, with one signed tick count as
 * the common currency. Dates go through a pair of inverse day-number conversions, and FromParts is
 * the gate that range-checks the fields, including those the parser reads. Local times are built
 * from UTC ticks with the zone's offset at that very instant, and UtcTicks takes the offset off
 * again for comparison. The current time comes from the system clock, or from a replacement held
 * behind a mutex.
 */
#include "shared/DateTime.h"

#include <time.h>

#include <cmath>
#include <cstdio>
#include <mutex>

namespace {

// Must count from 0001-01-01 as the class does: 719162 days of 864,000,000,000 ticks each.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01 in ticks

// Days since 0001-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end and does not shift the months
    // before it. January and February belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    // The Gregorian calendar repeats every 400 years, or 146097 days, so the rest works on a year
    // from 0 to 399 within that cycle.
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, this integer division gives the days before each month. For
    // 0001-01-01 the year becomes 0 and the month 10, so doy is 1532 / 5 = 306, and the return
    // line gives 306 - 719468 + 719162 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Days from 1970-01-01, shifted so that 0001-01-01 is day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

struct Civil {
    int year;
    unsigned month, day;
};
// The exact inverse of DaysFromCivil. Day 0 gives z = 306, month index 10 and day 1, which the
// last two steps turn into January of year 1.
Civil CivilFromDays(std::int64_t days) {
    const std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing, or the last day of a leap year would slip into the
    // next. Day 1460 of a cycle is 29 February of year 4: (1460 - 1) / 365 is 3, where 1460 / 365
    // would be 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<int>(y + (m <= 2)), m, d};
}

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// The month must already be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : DAYS[m - 1];
}

// Rounds down where C++ division rounds towards zero. One tick before 1970 must fall in second -1,
// not in second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The zone's UTC offset, in whole minutes, at an instant given in UTC ticks.
int LocalOffsetMinutesAt(std::int64_t utcTicks) {
    const time_t seconds =
        static_cast<time_t>(FloorDiv(utcTicks - UNIX_EPOCH_TICKS, DateTime::TICKS_PER_SECOND));
    tm local{};
    // localtime_r need not read the TZ setting itself, so it is loaded here first.
    tzset();
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}
// Touch the returned function only with ClockMutex held.
std::function<std::int64_t()>& TestClock() {
    static std::function<std::int64_t()> clock;
    return clock;
}

std::int64_t CurrentUtcTicks() {
    {
        std::lock_guard lock(ClockMutex());
        // The replacement runs with the lock held, so it must not call Now, UtcNow or
        // SetClockForTests: the mutex is not recursive.
        if (TestClock()) return TestClock()();
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return UNIX_EPOCH_TICKS + static_cast<std::int64_t>(ts.tv_sec) * DateTime::TICKS_PER_SECOND +
           ts.tv_nsec / 100;
}

// Reads exactly `count` decimal digits.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks, Kind kind, int offsetMinutes) {
    // The month is tested before DaysInMonth uses it, so the order of these conditions matters.
    // Second 60 is refused, and offsets may reach 14 hours either way.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        fractionTicks < 0 || fractionTicks >= TICKS_PER_SECOND || offsetMinutes < -14 * 60 ||
        offsetMinutes > 14 * 60)
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t ticks =
        days * TICKS_PER_DAY +
        (static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second) *
            TICKS_PER_SECOND +
        fractionTicks;
    // Other kinds drop the offset, as equality compares that field too.
    return DateTime(ticks, kind, kind == Kind::Local ? offsetMinutes : 0);
}

DateTime DateTime::LocalFromUtcTicks(std::int64_t utcTicks) {
    // Looked up for the instant itself rather than for today, so a July time read in January gets
    // its summer offset.
    const int offset = LocalOffsetMinutesAt(utcTicks);
    std::int64_t local = utcTicks + static_cast<std::int64_t>(offset) * 60 * TICKS_PER_SECOND;
    // Near either end of the range the offset can push the wall clock outside it.
    if (local < 0) local = 0;
    if (local > MAX_TICKS) local = MAX_TICKS;
    return DateTime(local, Kind::Local, offset);
}

DateTime DateTime::Now() {
    return LocalFromUtcTicks(CurrentUtcTicks());
}
DateTime DateTime::UtcNow() {
    return DateTime(CurrentUtcTicks(), Kind::Utc, 0);
}

void DateTime::SetClockForTests(std::function<std::int64_t()> utcTicks) {
    std::lock_guard lock(ClockMutex());
    TestClock() = std::move(utcTicks);
}

std::int64_t DateTime::UtcTicks() const {
    return kind_ == Kind::Local ? ticks_ - static_cast<std::int64_t>(offsetMinutes_) * 60 * TICKS_PER_SECOND
                                : ticks_;
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / TICKS_PER_DAY).year;
}
int DateTime::Month() const {
    return static_cast<int>(CivilFromDays(ticks_ / TICKS_PER_DAY).month);
}
int DateTime::Day() const {
    return static_cast<int>(CivilFromDays(ticks_ / TICKS_PER_DAY).day);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // The offset is carried over, not looked up again, so the result is the same stretch of time
    // later even across a clock change.
    std::int64_t t = ticks_ + ticks;
    if (t < 0) t = 0;
    if (t > MAX_TICKS) t = MAX_TICKS;
    return DateTime(t, kind_, offsetMinutes_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounded to the nearest tick, so a product just below a whole number does not lose one.
    return AddTicks(static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(TICKS_PER_SECOND))));
}

// Zero does not imply operator==: 20:00+01:00 and 19:00Z on one day are the same instant but
// differ in ticks, kind and offset.
int DateTime::Compare(const DateTime& a, const DateTime& b) {
    const std::int64_t x = a.UtcTicks(), y = b.UtcTicks();
    return x < y ? -1 : x > y ? 1 : 0;
}

std::string DateTime::ToIso8601() const {
    const std::int64_t days = ticks_ / TICKS_PER_DAY;
    const std::int64_t inDay = ticks_ % TICKS_PER_DAY;
    const Civil c = CivilFromDays(days);
    const auto secondsOfDay = static_cast<int>(inDay / TICKS_PER_SECOND);
    const std::int64_t fraction = inDay % TICKS_PER_SECOND;

    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", c.year, c.month, c.day,
                  secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
    std::string text(buffer);
    if (fraction != 0) {
        // Padded to seven digits to keep leading zeros: one tick is .0000001, and 5,000,000 ticks
        // become .5. The loop below stops because the fraction is not zero.
        std::snprintf(buffer, sizeof buffer, "%07lld", static_cast<long long>(fraction));
        std::string digits(buffer);
        while (digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    if (kind_ == Kind::Utc) {
        text += 'Z';
    } else if (kind_ == Kind::Local) {
        // Split without its sign, so -210 minutes prints as -03:30 and not with a minus in both
        // parts.
        const int a = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetMinutes_ < 0 ? '-' : '+', a / 60, a % 60);
        text += buffer;
    }
    return text;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test stands before the first direct index, so short text is refused without
    // reading past its end.
    if (!Digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) ||
        text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t count = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // An eighth digit is finer than a tick and is refused, not rounded.
            if (++count > 7) return std::nullopt;
            fraction = fraction * 10 + (text[at] - '0');
            ++at;
        }
        if (count == 0) return std::nullopt;
        // Scales to ticks: .5 reads as 5, then six zeros make 5,000,000.
        for (; count < 7; ++count) fraction *= 10;
    }
    if (at == text.size()) return FromParts(year, month, day, hour, minute, second, fraction);
    if (text[at] == 'Z' && at + 1 == text.size())
        return FromParts(year, month, day, hour, minute, second, fraction, Kind::Utc);
    int oh = 0, om = 0;
    // The exact length is checked before the colon is read. Hours above 14 pass here and are
    // refused by FromParts.
    if ((text[at] != '+' && text[at] != '-') || text.size() != at + 6 || !Digits(text, at + 1, 2, oh) ||
        text[at + 3] != ':' || !Digits(text, at + 4, 2, om) || om > 59)
        return std::nullopt;
    // The sign covers the minutes as well: -03:30 is -210.
    const int offset = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
    const auto stated = FromParts(year, month, day, hour, minute, second, fraction, Kind::Local, offset);
    if (!stated) return std::nullopt;
    // The instant it names, shown in this process's zone.
    return LocalFromUtcTicks(stated->UtcTicks());
}
