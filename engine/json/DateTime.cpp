/*
 * Converts between calendar fields, ISO text, system clock time points and a single count of 100
 * ns ticks since year 1. Fields become ticks through FieldsValid and then TicksOf, in that order,
 * and ticks become a date again through CivilFromDays. The static factories, arithmetic and
 * conversions build their results with FromTicks, which clamps to the supported range and drops
 * the offset of non-local values. Ticks hold the clock time as written, so the offset matters only
 * when converting to UTC or printing.
 */
#include "engine/json/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::json {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so negative years are shifted first to round down.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // Day within the March-based year: January 1 has month index 10, so (153 * 10 + 2) / 5 = 306.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and dayOfEra 135080 give 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// DaysFromCivil(1, 1, 1) is 306 - 719468, so this is 719162; the assertion ties it to the public
// epoch constant.
constexpr std::int64_t kDaysBeforeUnixEpoch = -DaysFromCivil(1, 1, 1);
static_assert(kDaysBeforeUnixEpoch * DateTime::kTicksPerDay == DateTime::kUnixEpochTicks);

struct CivilDate {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil. Day 0 gives era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and
// mp 10, which is 1970-01-01.
constexpr CivilDate CivilFromDays(std::int64_t daysSinceUnixEpoch) {
    const std::int64_t z = daysSinceUnixEpoch + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Removes the leap days before dividing by 365; the last term keeps the final day of the era
    // in year 399 instead of 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Moves January and February back into the calendar year that DaysFromCivil took from them.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool FieldsValid(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks) {
    // The month test has to come before DaysInMonth. Second 60 is refused, so leap seconds cannot
    // be represented.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
           fractionTicks >= 0 && fractionTicks < DateTime::kTicksPerSecond;
}

// Expects validated fields. For 1970-01-01 the days are 0 + 719162, which yields kUnixEpochTicks.
std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks) {
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysBeforeUnixEpoch;
    const std::int64_t seconds = days * 86'400 + hour * 3'600 + minute * 60 + second;
    return seconds * DateTime::kTicksPerSecond + fractionTicks;
}

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks); }

std::int64_t SecondsToTicks(double seconds) {
    // Beyond the whole range anyway; keeps the conversion defined.
    constexpr double kLimit = 4.0e18;
    const double ticks = std::round(seconds * static_cast<double>(DateTime::kTicksPerSecond));
    // NaN would pass through the clamp and make the integer cast undefined, so it counts as no
    // movement.
    if (std::isnan(ticks)) return 0;
    return static_cast<std::int64_t>(std::clamp(ticks, -kLimit, kLimit));
}

// The system clock counts nanoseconds, so it spans only about 1678..2261: instants outside
// that are held at its ends (time zone rules are asked about the nearest instant it holds).
std::chrono::system_clock::time_point UtcTimePointOf(std::int64_t utcTicks) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    constexpr auto kLimit = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::duration::max());
    // Clamped while still in ticks, because casting a far date to the finer clock unit would
    // overflow.
    const Ticks sinceEpoch = std::clamp(Ticks(utcTicks - DateTime::kUnixEpochTicks), -kLimit, kLimit);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

// Reads exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    // On failure neither pos nor out changes, as both are written only after every digit has been
    // accepted.
    if (pos + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks,
                   DateTimeKind kind, int utcOffsetSeconds)
    : kind_(kind), offsetSeconds_(kind == DateTimeKind::Local ? utcOffsetSeconds : 0) {
    if (!FieldsValid(year, month, day, hour, minute, second, fractionTicks)) {
        throw std::invalid_argument("date-time field out of range");
    }
    // Reached only with valid fields, so the ticks are within range without clamping.
    ticks_ = TicksOf(year, month, day, hour, minute, second, fractionTicks);
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind, int utcOffsetSeconds) {
    DateTime result;
    result.ticks_ = ClampTicks(ticks);
    result.kind_ = kind;
    result.offsetSeconds_ = kind == DateTimeKind::Local ? utcOffsetSeconds : 0;
    return result;
}

DateTime DateTime::FromUtcTimePoint(std::chrono::system_clock::time_point utc) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    // Floor, not truncation, so instants before 1970 also round to the earlier tick: -1 ns becomes
    // tick -1, not 0.
    const auto sinceEpoch = std::chrono::floor<Ticks>(utc.time_since_epoch());
    return FromTicks(kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::UtcNow(const IWallClock& wall) { return FromUtcTimePoint(wall.NowUtc()); }

DateTime DateTime::Now(const IWallClock& wall) { return UtcNow(wall).ToLocalTime(wall); }

// Whole days since year 1 are shifted to days since 1970, the count CivilFromDays expects.
int DateTime::Year() const { return CivilFromDays(ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch).day; }
// The remainder drops the larger units and the division drops the smaller ones; ticks are never
// negative, so no sign handling is needed.
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3'600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3'600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(FractionTicks() / 10'000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return FromTicks(ticks_ - ticks_ % kTicksPerDay, kind_, offsetSeconds_); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // The distance left to the end of the range in the direction of travel. Limiting the step to
    // it before adding prevents overflow even for huge arguments.
    const std::int64_t room = ticks >= 0 ? kMaxTicks - ticks_ : -ticks_;
    const std::int64_t step = ticks >= 0 ? std::min(ticks, room) : std::max(ticks, room);
    return FromTicks(ticks_ + step, kind_, offsetSeconds_);
}

DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(SecondsToTicks(seconds)); }
// A day here is a fixed 86,400 seconds; the stored offset stays and no time zone rules are
// consulted.
DateTime DateTime::AddDays(double days) const { return AddTicks(SecondsToTicks(days * 86'400.0)); }

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(TicksSince(earlier)) / static_cast<double>(kTicksPerSecond);
}
double DateTime::DaysSince(const DateTime& earlier) const {
    return static_cast<double>(TicksSince(earlier)) / static_cast<double>(kTicksPerDay);
}
std::int64_t DateTime::CalendarDaysSince(const DateTime& earlier) const {
    // Dividing each side first ignores the time of day: from 23:59 to 00:01 the next day is 1,
    // though DaysSince gives about 0.0014.
    return ticks_ / kTicksPerDay - earlier.ticks_ / kTicksPerDay;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ != DateTimeKind::Local) return FromTicks(ticks_, DateTimeKind::Utc);
    // Local 15:00 with an offset of 10800 seconds becomes 12:00 UTC.
    return FromTicks(ticks_ - std::int64_t{offsetSeconds_} * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime(const IWallClock& wall) const {
    const std::int64_t utcTicks = ToUniversalTime().ticks_;
    // The offset is looked up for the value's own instant, not for the present, so a date in
    // another season can get a different one.
    const int offset = wall.UtcOffsetSeconds(UtcTimePointOf(utcTicks));
    return FromTicks(utcTicks + std::int64_t{offset} * kTicksPerSecond, DateTimeKind::Local, offset);
}

std::string DateTime::ToIsoString() const {
    // The longest text is 19 characters of date and time, 8 of fraction and 6 of offset, 33 in
    // all.
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                               Minute(), Second());
    std::int64_t fraction = FractionTicks();
    if (fraction != 0) {
        int digits = 7;
        // Each stripped zero also narrows the padding width, which keeps leading zeros: 500 ticks
        // become 5 with width 5, printed as ".00005". A zero fraction would loop forever, hence
        // the check above.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%0*lld", digits,
                                static_cast<long long>(fraction));
    }
    if (kind_ == DateTimeKind::Utc) {
        text[length++] = 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // The sign is printed separately, so the split works on the absolute value: -19800 seconds
        // gives 330 minutes and "-05:30".
        const int minutes = std::abs(offsetSeconds_) / 60;
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%c%02d:%02d",
                                offsetSeconds_ < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return std::string(text, static_cast<std::size_t>(length));
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is refused rather than rounded, since it is finer than one tick;
            // this also keeps the sum small.
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales to ticks: ".5" reads as 5 and six more zeros make it 5,000,000.
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }
    // Must precede TicksOf, as the digit checks alone would let month 13 or February 30 through.
    if (!FieldsValid(year, month, day, hour, minute, second, fraction)) return std::nullopt;
    const std::int64_t ticks = TicksOf(year, month, day, hour, minute, second, fraction);

    if (pos == text.size()) return FromTicks(ticks, DateTimeKind::Unspecified);
    if (text[pos] == 'Z') {
        // Nothing may follow the "Z"; trailing characters make the whole text invalid.
        return pos + 1 == text.size() ? std::optional(FromTicks(ticks, DateTimeKind::Utc)) : std::nullopt;
    }
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    const int sign = text[pos++] == '-' ? -1 : 1;
    int offsetHours = 0, offsetMinutes = 0;
    if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, offsetMinutes) ||
        pos != text.size()) {
        return std::nullopt;
    }
    // The sign applies to hours and minutes together: "-05:30" gives -(18000 + 1800) = -19800.
    const int offsetSeconds = sign * (offsetHours * 3'600 + offsetMinutes * 60);
    // Offsets up to 14 hours either way are accepted, the limit included.
    if (offsetMinutes > 59 || std::abs(offsetSeconds) > 14 * 3'600) return std::nullopt;
    // The instant must be representable too, or the value could not convert to UTC.
    const std::int64_t utcTicks = ticks - std::int64_t{offsetSeconds} * kTicksPerSecond;
    // Refused here because FromTicks would clamp silently later: 0001-01-01T00:00:00+03:00 lies
    // three hours before tick 0.
    if (utcTicks < 0 || utcTicks > kMaxTicks) return std::nullopt;
    return FromTicks(ticks, DateTimeKind::Local, offsetSeconds);
}

}  // namespace engine::json
