/*
 * Checks a date-time value type that counts ticks, ten million to the second, and carries a kind
 * (local, UTC or neither) plus a UTC offset. Values are built from calendar fields, from a wall
 * clock or from ISO text, and most results are compared through ToIsoString because it shows the
 * time, kind and offset together. ManualWallClock supplies a fixed instant and offset, so the
 * machine's own time and zone play no part.
 */
#include "engine/json/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/json/JsonRead.h"

namespace engine::json {
namespace {

using namespace std::chrono;

// Five million ticks, written as ".5" in ISO text.
constexpr std::int64_t kHalfSecond = DateTime::kTicksPerSecond / 2;

TEST(DateTime, LocalValueAtPlusThreeWritesItsOffsetAndDropsTrailingZeros) {
    // 2026-01-05 05:09:10.5 UTC is 08:09:10.5 on a device at UTC+3.
    const auto utc = sys_days{year{2026} / January / 5} + 5h + 9min + 10s + 500ms;
    ManualWallClock wall(utc, 3 * 3600);
    const DateTime now = DateTime::Now(wall);
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_EQ(now.ToIsoString(), "2026-01-05T08:09:10.5+03:00");
    EXPECT_EQ(Json(now).dump(), "\"2026-01-05T08:09:10.5+03:00\"");
}

// A value and the exact text it must produce; the same text must parse back to the same value.
struct IsoCase {
    DateTime value;
    std::string text;
};

class DateTimeIsoText : public ::testing::TestWithParam<IsoCase> {};

TEST_P(DateTimeIsoText, WritesTheTextAndReadsTheSameValueBack) {
    const IsoCase& c = GetParam();
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    const std::optional<DateTime> back = DateTime::TryParseIso(c.text);
    ASSERT_TRUE(back.has_value());
    // Ticks, kind and offset are compared one by one because == does not look at the kind: the
    // last test in this file finds a "Z" value equal to one with no kind.
    EXPECT_EQ(back->Ticks(), c.value.Ticks());
    EXPECT_EQ(back->Kind(), c.value.Kind());
    EXPECT_EQ(back->UtcOffsetSeconds(), c.value.UtcOffsetSeconds());
    EXPECT_EQ(back->ToIsoString(), c.text);
}

// Fractions keep leading zeros and lose trailing ones: 250'000 ticks is .025 and 1'230'000 is
// .123. A local value at offset zero writes +00:00, since Z is kept for UTC, and a value with no
// kind writes no suffix. In the -03:30 row the sign covers the minutes as well as the hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeIsoText,
    ::testing::Values(
        IsoCase{DateTime(2026, 1, 5, 8, 9, 10, kHalfSecond, DateTimeKind::Local, 3 * 3600), "2026-01-05T08:09:10.5+03:00"},
        IsoCase{DateTime(2026, 1, 5, 8, 9, 10, 0, DateTimeKind::Local, 0), "2026-01-05T08:09:10+00:00"},
        IsoCase{DateTime(2025, 12, 31, 23, 59, 59, 9'999'999, DateTimeKind::Local, -5 * 3600),
                "2025-12-31T23:59:59.9999999-05:00"},
        IsoCase{DateTime(2024, 2, 29, 0, 0, 1, 1, DateTimeKind::Local, -(3 * 3600 + 30 * 60)),
                "2024-02-29T00:00:01.0000001-03:30"},
        IsoCase{DateTime(2026, 7, 1, 12, 0, 0, 1'230'000, DateTimeKind::Local, 5 * 3600 + 45 * 60),
                "2026-07-01T12:00:00.123+05:45"},
        IsoCase{DateTime(2026, 3, 4, 5, 6, 7, 250'000, DateTimeKind::Utc), "2026-03-04T05:06:07.025Z"},
        IsoCase{DateTime(), "0001-01-01T00:00:00"},
        IsoCase{DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"}));

TEST(DateTime, BadTextReadsAsNothing) {
    // Each text breaks one rule, such as a one-digit month, 29 February in a common year, a dot
    // without digits, an eighth fraction digit or trailing characters. The last two look valid,
    // but their offsets push the UTC instant out of range: midnight on 0001-01-01 at +01:00 would
    // fall in year 0, and 9999-12-31T23:59:59 at -01:00 in year 10000.
    const std::vector<std::string> bad = {
        "",
        "   ",
        "abc",
        "2026-01-05",
        "2026-01-05 08:09:10",
        "2026-1-05T08:09:10",
        "2026-13-05T08:09:10",
        "2026-02-30T08:09:10",
        "2025-02-29T08:09:10",
        "2026-01-05T24:00:00",
        "2026-01-05T08:60:10",
        "2026-01-05T08:09:60",
        "2026-01-05T08:09:10.",
        "2026-01-05T08:09:10.12345678",
        "2026-01-05T08:09:10+3:00",
        "2026-01-05T08:09:10+03",
        "2026-01-05T08:09:10+03:60",
        "2026-01-05T08:09:10+15:00",
        "2026-01-05T08:09:10Zjunk",
        "2026-01-05T08:09:10+03:00 ",
        "0000-01-01T00:00:00",
        "0001-01-01T00:00:00+01:00",
        "9999-12-31T23:59:59-01:00",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(DateTime::TryParseIso(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTime, CalendarFieldsMatchTheConstructedDate) {
    const DateTime value(2024, 2, 29, 13, 14, 15, 1'234'567);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 2);
    EXPECT_EQ(value.Day(), 29);
    EXPECT_EQ(value.Hour(), 13);
    EXPECT_EQ(value.Minute(), 14);
    EXPECT_EQ(value.Second(), 15);
    // Milliseconds are cut from the fraction, 1'234'567 ticks giving 123, while FractionTicks
    // keeps all of it.
    EXPECT_EQ(value.Millisecond(), 123);
    EXPECT_EQ(value.FractionTicks(), 1'234'567);
    EXPECT_EQ(value.DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);
    // The constructor throws on an impossible date, whereas TryParseIso returns an empty optional.
    EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
}

TEST(DateTime, UnixEpochTicksMatchTheSystemClock) {
    const DateTime epoch = DateTime::FromUtcTimePoint(system_clock::time_point{});
    EXPECT_EQ(epoch.Ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(epoch.ToIsoString(), "1970-01-01T00:00:00Z");
}

TEST(DateTime, AddingCrossesMonthYearAndLeapDayBoundaries) {
    const DateTime value(2023, 12, 31, 23, 59, 30, 0, DateTimeKind::Local, 7200);
    // 23:59:30 plus 45.5 s passes midnight and the year end to 00:00:15.5, and the result keeps
    // the +02:00 offset.
    const DateTime later = value.AddSeconds(45.5);
    EXPECT_EQ(later.ToIsoString(), "2024-01-01T00:00:15.5+02:00");
    EXPECT_EQ(DateTime(2024, 2, 28, 10).AddDays(1).ToIsoString(), "2024-02-29T10:00:00");
    EXPECT_EQ(DateTime(2024, 2, 28, 10).AddDays(2).ToIsoString(), "2024-03-01T10:00:00");
    EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1.5).ToIsoString(), "2024-02-28T12:00:00");
    // Adding past either end of the range stops at that end instead of wrapping or throwing.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime().AddSeconds(-1), DateTime());
}

TEST(DateTime, DifferencesAndComparisons) {
    const DateTime evening(2026, 1, 5, 23, 0, 0);
    const DateTime nextMorning(2026, 1, 6, 1, 0, 0);
    EXPECT_LT(evening, nextMorning);
    EXPECT_GT(nextMorning, evening);
    EXPECT_EQ(evening, DateTime(2026, 1, 5, 23, 0, 0));
    EXPECT_DOUBLE_EQ(nextMorning.SecondsSince(evening), 7200.0);
    EXPECT_DOUBLE_EQ(nextMorning.DaysSince(evening), 1.0 / 12.0);
    // Calendar days count date changes, not elapsed time: 23:00 to 01:00 is two hours, a twelfth
    // of a day, yet one calendar day.
    EXPECT_EQ(nextMorning.CalendarDaysSince(evening), 1);
    EXPECT_EQ(evening.CalendarDaysSince(nextMorning), -1);
    EXPECT_EQ(nextMorning.Date().ToIsoString(), "2026-01-06T00:00:00");
}

TEST(DateTime, UtcNowAndLocalConversionsFollowTheWallClock) {
    const auto utc = sys_days{year{2026} / June / 1} + 22h + 30min;
    ManualWallClock wall(utc, -4 * 3600);
    EXPECT_EQ(DateTime::UtcNow(wall).ToIsoString(), "2026-06-01T22:30:00Z");
    const DateTime local = DateTime::Now(wall);
    EXPECT_EQ(local.ToIsoString(), "2026-06-01T18:30:00-04:00");
    EXPECT_EQ(local.ToUniversalTime().ToIsoString(), "2026-06-01T22:30:00Z");
    // The value keeps the -04:00 it was made with. Converting goes back to 22:30 UTC through that
    // stored offset, then adds the clock's new nine hours, which lands on 07:30 the next day.
    wall.SetUtcOffsetSeconds(9 * 3600);
    EXPECT_EQ(local.ToLocalTime(wall).ToIsoString(), "2026-06-02T07:30:00+09:00");
}

TEST(DateTime, LocalConversionWorksAcrossTheWholeRange) {
    // Where system_clock counts 64-bit nanoseconds it spans only about 292 years either side of
    // 1970, so years 1 and 9999 show that the conversion is not bound by that range.
    ManualWallClock wall(sys_days{year{2026} / June / 1}, 2 * 3600);
    EXPECT_EQ(DateTime(9999, 12, 31, 20, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(wall).ToIsoString(),
              "9999-12-31T22:00:00+02:00");
    EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(wall).ToIsoString(),
              "0001-01-01T02:00:00+02:00");
}

TEST(DateTime, JsonReadOfAnythingButIsoTextFallsBack) {
    const DateTime fallback(2000, 1, 1);
    EXPECT_EQ(ReadAs<DateTime>(Json(42), fallback), fallback);
    EXPECT_EQ(ReadAs<DateTime>(Json("tomorrow"), fallback), fallback);
    EXPECT_EQ(ReadAs<DateTime>(Json("2026-01-05T08:09:10Z"), fallback), DateTime(2026, 1, 5, 8, 9, 10));
}

}  // namespace
}  // namespace engine::json
