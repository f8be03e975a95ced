#pragma once

#include <string_view>

#include "engine/json/DateTime.h"

namespace services::leaderboard {

// A server time text: blank gives the earliest date; whole Unix seconds give that UTC time;
// otherwise an ISO 8601 date and time (with an offset, its own clock time). Anything else
// throws std::invalid_argument "Failed to parse time: " + the text.
engine::json::DateTime ParseNakamaTime(std::string_view text);

}  // namespace services::leaderboard
