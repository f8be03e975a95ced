/*
 * Tries the accepted forms in a fixed order, blank, whole seconds, then ISO, and throws when none
 * fits.
 */
#include "services/leaderboard/ParseNakamaTime.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

namespace services::leaderboard {

using engine::json::DateTime;

DateTime ParseNakamaTime(std::string_view text) {
    // std::isspace is undefined for a negative char, hence the cast.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    if (std::all_of(text.begin(), text.end(), blank)) return DateTime::MinValue();
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The number must fill the whole text: "2024-01-01" stops at the first dash and goes on to the
    // ISO branch.
    if (error == std::errc() && end == text.data() + text.size()) {
        // Seconds beyond the calendar's range would overflow the ticks; they are no date.
        constexpr std::int64_t kMaxSeconds = (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
        constexpr std::int64_t kMinSeconds = -DateTime::kUnixEpochTicks / DateTime::kTicksPerSecond;
        // A whole number outside the range goes to the throw, not to the ISO attempt. "60" gives
        // one minute after the Unix epoch.
        if (seconds >= kMinSeconds && seconds <= kMaxSeconds) {
            return DateTime::FromTicks(DateTime::kUnixEpochTicks + seconds * DateTime::kTicksPerSecond,
                                       engine::json::DateTimeKind::Utc);
        }
    } else if (std::optional<DateTime> parsed = DateTime::TryParseIso(text)) {
        return *parsed;
    }
    throw std::invalid_argument("Failed to parse time: " + std::string(text));
}

}  // namespace services::leaderboard
