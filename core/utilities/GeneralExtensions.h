#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/sdk/Language.h"

namespace core::utilities {

// Finishing places: Russian and Ukrainian "2-й", German and French "2", any other language
// English ordinals ("1st", "12th", "22nd").
std::string ToStringOrdinal(int n, sdk::LanguageType language);
// "mm:ss" of a time span: whole hours are not shown and the seconds are cut to whole seconds
// (3725 -> "02:05", 59.6 -> "00:59"). A negative time shows its magnitude.
std::string ToStringMinutesSeconds(float seconds);
// "hh:mm:ss"; whole days are not shown.
std::string ToHoursString(long long totalSeconds);
// "dd:hh:mm:ss".
std::string ToDaysString(long long totalSeconds);
// Joined with "," and no spaces.
std::string ToSeparatedStringList(const std::vector<std::string>& items);
// Split at every ","; empty pieces stay, so "" gives one empty piece.
std::vector<std::string> FromSeparatedStringList(std::string_view text);
// A money amount cut to a whole number with a dot between thousands: 1234.9 -> "1.234",
// -1500 -> "-1.500". Out-of-range and non-finite amounts show "0".
std::string ToThousandsString(double amount);
// "owned/price" of an ad-paid item, both cut to whole numbers ("3/5").
std::string ToOwnedOfPriceString(float owned, float price);
// A real-money price: the amount with two decimals, a space, the currency code ("4.99 USD").
std::string ToRealMoneyString(double amount, std::string_view currencyCode);

}  // namespace core::utilities
