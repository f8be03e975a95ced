#pragma once

#include <optional>
#include <string_view>

#include "core/state/StateEnums.h"

namespace services::analytics {

// "win", "lose", "leave", "fall", "death", "game_closed"; empty for None and unknown values.
std::optional<std::string_view> ToAnalyticString(core::state::MatchResultAnalytic analytic);

}  // namespace services::analytics
