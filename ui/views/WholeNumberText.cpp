/*
 * Formats amounts by cutting the fraction towards zero: 12.9 gives "12", -12.9 gives "-12".
 */
#include "ui/views/WholeNumberText.h"

#include <cmath>
#include <cstdint>

namespace ui::views {

std::string ToWholeNumberText(double amount) {
    // 2^63: the first value an int64 cannot hold.
    constexpr double kLimit = 9223372036854775808.0;
    // Tested before the cast, which is undefined out of range. The lower bound -2^63 itself fits.
    if (!std::isfinite(amount) || amount >= kLimit || amount < -kLimit) return "0";
    return std::to_string(static_cast<std::int64_t>(std::trunc(amount)));
}

std::string ToWholeOfWholeText(double owned, double needed) {
    return ToWholeNumberText(owned) + "/" + ToWholeNumberText(needed);
}

}  // namespace ui::views
