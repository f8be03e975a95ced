#pragma once

#include <string>

namespace ui::views {

// An amount cut to a whole number in 64 bits, as plain digits; a non-finite amount or one
// no 64-bit integer holds shows "0".
std::string ToWholeNumberText(double amount);
// "{0}/{1}" of two such whole numbers.
std::string ToWholeOfWholeText(double owned, double needed);

}  // namespace ui::views
