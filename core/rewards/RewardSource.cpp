/*
 * Maps both enumerations to fixed analytics words, which PurchaseInfo::ToString joins with
 * underscores: Specific and DailyReward become "specific_daily_reward". The switches have no
 * default label, so the shared fallback stands after them.
 */
#include "core/rewards/RewardSource.h"

namespace core::rewards {

std::string_view ToAnalyticString(RewardSource source) {
    switch (source) {
        case RewardSource::RewardTrail: return "reward_trail";
        case RewardSource::RewardCase: return "reward_case";
        case RewardSource::DailyReward: return "daily_reward";
        case RewardSource::Bonus: return "bonus";
        case RewardSource::AchievementCase: return "achievement_case";
        case RewardSource::MainMenu: return "main_menu";
        case RewardSource::CaseStore: return "case_store";
        case RewardSource::PlusButton: return "plus_button";
        case RewardSource::BalanceDeficit: return "balance_deficit";
        case RewardSource::None: break;
    }
    // Reached by None and by a number cast from outside the enumeration, as neither returns inside
    // the switch.
    return {};
}

std::string_view ToAnalyticString(PurchaseType type) {
    switch (type) {
        case PurchaseType::Random: return "random";
        case PurchaseType::Specific: return "specific";
        case PurchaseType::None: break;
    }
    return {};
}

}  // namespace core::rewards
