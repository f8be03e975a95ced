#pragma once

#include <optional>
#include <string_view>

namespace services::analytics {

// Where a grant came from; fixed numbers.
enum class RewardSource {
    None = 0,
    RewardTrail = 1,
    RewardCase = 2,
    DailyReward = 3,
    Bonus = 4,
    AchievementCase = 5,
    MainMenu = 6,
    CaseStore = 7,
    PlusButton = 8,
    BalanceDeficit = 9,
};

// The snake-case text; None is the empty text; empty optional outside the list.
std::optional<std::string_view> ToAnalyticString(RewardSource source);

}  // namespace services::analytics
