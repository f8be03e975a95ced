/*
 * Turns numbers, time spans and lists into display text, and splits comma-separated text back into
 * pieces. The functions keep no state; the two clock formats that take whole seconds share
 * MagnitudeSeconds for the sign and TwoDigits for the padding. Where a float is cast to an
 * integer, non-finite values are replaced by a zero text first, because that cast would be
 * undefined.
 */
#include "core/utilities/GeneralExtensions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core::utilities {
namespace {

// Pads to at least two digits but does not cut longer values: 7 gives "07", 123 gives "123".
std::string TwoDigits(unsigned long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02llu", value);
    return buffer;
}

// Unsigned, so the most negative count has a magnitude too.
unsigned long long MagnitudeSeconds(long long totalSeconds) {
    const auto bits = static_cast<unsigned long long>(totalSeconds);
    // Unsigned subtraction wraps, so -5 becomes 5 without negating a signed value.
    return totalSeconds < 0 ? 0ULL - bits : bits;
}

}  // namespace

std::string ToStringOrdinal(int n, sdk::LanguageType language) {
    const std::string number = std::to_string(n);
    switch (language) {
        case sdk::LanguageType::Russian:
        case sdk::LanguageType::Ukrainian: return number + "-й";
        case sdk::LanguageType::German:
        case sdk::LanguageType::French: return number;
        default: break;
    }
    // The ending follows the last digit except for 11 to 13, so 112 gives "112th" but 122 gives
    // "122nd". The remainder is taken before abs, which keeps abs away from the most negative int.
    const int lastTwo = std::abs(n % 100);
    if (lastTwo >= 11 && lastTwo <= 13) return number + "th";
    switch (std::abs(n % 10)) {
        case 1: return number + "st";
        case 2: return number + "nd";
        case 3: return number + "rd";
        default: return number + "th";
    }
}

std::string ToStringMinutesSeconds(float seconds) {
    if (!std::isfinite(seconds)) return "00:00";
    // Only the part below one hour is shown; fmod keeps it exact for floats beyond the integer range.
    const auto withinHour =
        static_cast<unsigned long long>(std::fmod(std::fabs(std::trunc(static_cast<double>(seconds))), 3600.0));
    return TwoDigits(withinHour / 60) + ":" + TwoDigits(withinHour % 60);
}

std::string ToHoursString(long long totalSeconds) {
    const unsigned long long whole = MagnitudeSeconds(totalSeconds);
    // Hours wrap at 24: 90061 seconds is 25 h 1 min 1 s and shows as "01:01:01".
    return TwoDigits((whole / 3600) % 24) + ":" + TwoDigits((whole / 60) % 60) + ":" + TwoDigits(whole % 60);
}

std::string ToDaysString(long long totalSeconds) {
    const unsigned long long whole = MagnitudeSeconds(totalSeconds);
    // Days do not wrap, so the first field can grow past two digits.
    return TwoDigits(whole / 86400) + ":" + TwoDigits((whole / 3600) % 24) + ":" + TwoDigits((whole / 60) % 60) + ":" +
           TwoDigits(whole % 60);
}

std::string ToSeparatedStringList(const std::vector<std::string>& items) {
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) result += ',';
        result += items[i];
    }
    return result;
}

std::vector<std::string> FromSeparatedStringList(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // With no further comma the piece runs to the end of the text, so "a," gives "a" and then
        // an empty piece.
        pieces.emplace_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return pieces;
}

std::string ToThousandsString(double amount) {
    // Beyond 2^53 whole numbers are no longer exact; such amounts are not money.
    constexpr double kLimit = 9007199254740992.0;
    if (!std::isfinite(amount) || std::fabs(amount) >= kLimit) return "0";
    const long long whole = static_cast<long long>(std::trunc(amount));
    const std::string digits = std::to_string(whole < 0 ? -whole : whole);
    // The sign comes from the cut value, so -0.5 shows "0" and not "-0".
    std::string result = whole < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in when the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) result += '.';
        result += digits[i];
    }
    return result;
}

std::string ToOwnedOfPriceString(float owned, float price) {
    auto whole = [](float value) {
        // The magnitude is checked before the cast; anything from 2e9 up shows "0".
        return std::isfinite(value) && std::fabs(value) < 2.0e9f ? std::to_string(static_cast<long long>(std::trunc(value)))
                                                                  : std::string("0");
    };
    return whole(owned) + "/" + whole(price);
}

std::string ToRealMoneyString(double amount, std::string_view currencyCode) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::isfinite(amount) ? amount : 0.0);
    return std::string(buffer) + " " + std::string(currencyCode);
}

}  // namespace core::utilities
