#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/loop/WallClock.h"

namespace engine::json {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time of day in 100 ns ticks since 0001-01-01T00:00:00, the range
// 0001-01-01 to 9999-12-31. A local value also remembers the UTC offset of the clock it was
// read from (or written with), so its ISO text carries that offset without asking the
// system's time zone again. Comparisons look at the ticks only, whatever the kind.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    // Ticks of 1970-01-01T00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01T00:00:00 without a kind: the default of saved dates.
    constexpr DateTime() = default;
    // Throws std::invalid_argument for a field out of range (a programming error); text
    // from outside goes through TryParseIso instead. `utcOffsetSeconds` counts for Local only.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             std::int64_t fractionTicks = 0, DateTimeKind kind = DateTimeKind::Unspecified,
             int utcOffsetSeconds = 0);

    // `ticks` is clamped to the valid range.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified,
                              int utcOffsetSeconds = 0);
    static DateTime FromUtcTimePoint(std::chrono::system_clock::time_point utc);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(kMaxTicks); }

    static DateTime UtcNow(const IWallClock& wall);
    // The wall clock's local date and time, carrying its current UTC offset.
    static DateTime Now(const IWallClock& wall);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    // Seconds east of UTC; 0 unless Local.
    int UtcOffsetSeconds() const { return offsetSeconds_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Ticks within the current second, 0 to 9'999'999.
    std::int64_t FractionTicks() const { return ticks_ % kTicksPerSecond; }
    // 0 = Sunday.
    int DayOfWeek() const;
    // Midnight of the same day, same kind and offset.
    DateTime Date() const;

    // Results are clamped to the valid range; the kind and offset stay.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    std::int64_t TicksSince(const DateTime& earlier) const { return ticks_ - earlier.ticks_; }
    double SecondsSince(const DateTime& earlier) const;
    double DaysSince(const DateTime& earlier) const;
    // Whole calendar days from `earlier`'s date to this date (midnights crossed).
    std::int64_t CalendarDaysSince(const DateTime& earlier) const;

    // Local values convert by their own offset; Unspecified ones count as UTC already.
    DateTime ToUniversalTime() const;
    // Utc and Unspecified values convert with the wall clock's offset at that instant; a
    // Local value is moved to the wall clock's offset.
    DateTime ToLocalTime(const IWallClock& wall) const;

    // "2026-01-05T08:09:10.5+03:00": up to seven fraction digits without trailing zeros and
    // no fraction when it is zero; Local carries its offset, Utc ends in "Z", Unspecified has
    // no offset.
    std::string ToIsoString() const;
    // Reads the forms above ("Z", "+hh:mm", "-hh:mm" or none, 1 to 7 fraction digits).
    // A value with an offset reads as Local with that offset and its clock time as written.
    // Bad text or a value outside the range gives nothing.
    static std::optional<DateTime> TryParseIso(std::string_view text);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    int offsetSeconds_ = 0;
};

// JSON form: the ISO text as a JSON string. Reading anything else throws
// std::invalid_argument, which the typed readers turn into the caller's default.
template <typename BasicJson>
void to_json(BasicJson& j, const DateTime& value) {
    j = value.ToIsoString();
}

template <typename BasicJson>
void from_json(const BasicJson& j, DateTime& value) {
    if (!j.is_string()) throw std::invalid_argument("date-time is not a JSON string");
    const auto& text = j.template get_ref<const std::string&>();
    const std::optional<DateTime> parsed = DateTime::TryParseIso(text);
    if (!parsed) throw std::invalid_argument("date-time text is not ISO 8601: \"" + text + "\"");
    value = *parsed;
}

}  // namespace engine::json
