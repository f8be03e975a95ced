#pragma once

#include <string>

namespace menu::common {

// A whole number with a dot between groups of three digits, as the menu shows amounts
// ("12.500"); the fraction is cut off.
inline std::string GroupedNumber(double amount) {
    const long long whole = amount == amount && amount < 9.2e18 && amount > -9.2e18 ? static_cast<long long>(amount) : 0;
    const std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (whole < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace menu::common
