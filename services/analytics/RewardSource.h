#pragma once

#include <optional>
#include <string_view>

#include "core/rewards/RewardSource.h"

namespace services::analytics {

// The grant sources are the reward dispatch's own.
using RewardSource = core::rewards::RewardSource;

// The snake-case text for an event parameter; None is the empty text; an empty optional
// for a value outside the list, so the event can be dropped instead of sent wrong.
std::optional<std::string_view> RewardSourceText(RewardSource source);

}  // namespace services::analytics
