#pragma once

#include <string_view>

namespace core::rewards {

// Where a grant was earned; the numbers are stable.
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

// How an item was obtained.
enum class PurchaseType {
    None = 0,
    // A random pick.
    Random = 1,
    // A chosen item.
    Specific = 2,
};

// The analytics texts ("reward_case"); None and values outside the enumeration give the
// empty text, so building an analytics text never fails a grant.
std::string_view ToAnalyticString(RewardSource source);
// "random", "specific"; None and unknown values give the empty text.
std::string_view ToAnalyticString(PurchaseType type);

}  // namespace core::rewards
