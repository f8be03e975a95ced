/*
 * Answers time queries from the system clock and the local time zone.
 */
#include "engine/loop/WallClock.h"

#include <ctime>

namespace engine {

std::chrono::system_clock::time_point SystemWallClock::NowUtc() const { return std::chrono::system_clock::now(); }

int SystemWallClock::UtcOffsetSeconds(std::chrono::system_clock::time_point utc) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset belongs to the given moment, so daylight saving is included.
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace engine
