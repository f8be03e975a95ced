/*
 * Formats the ads state as one log line, with the no-ads reasons written in binary.
 */
#include "services/kalden/AdsState.h"

#include <spdlog/fmt/fmt.h>

namespace kalden {

std::string AdsState::ToString() const {
    std::string reasons;
    std::uint32_t bits = static_cast<std::uint32_t>(NoAdsReasons);
    // Runs at least once, so 0 gives "0", while 5 gives "101".
    do {
        reasons.insert(reasons.begin(), static_cast<char>('0' + (bits & 1u)));
        bits >>= 1u;
    } while (bits != 0);
    return fmt::format("time = {} | pause time = {} | inter time = {} | inter cd = {} | no ads = {}", Time,
                       LastPausedTime, LastInterstitialTime, InterstitialCooldown, reasons);
}

}  // namespace kalden
