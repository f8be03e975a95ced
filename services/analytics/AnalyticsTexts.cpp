#include "services/analytics/MatchResultAnalyticText.h"
#include "services/analytics/RewardSource.h"
#include "services/analytics/WindowInteraction.h"

namespace services::analytics {

std::optional<std::string_view> ToAnalyticString(WindowInteraction interaction) {
    switch (interaction) {
        case WindowInteraction::WindowOpen: return "window_open";
        case WindowInteraction::WindowClose: return "window_close";
        case WindowInteraction::Action: return "action";
        default: return std::nullopt;
    }
}

std::optional<std::string_view> ToAnalyticString(RewardSource source) {
    switch (source) {
        case RewardSource::None: return "";
        case RewardSource::RewardTrail: return "reward_trail";
        case RewardSource::RewardCase: return "reward_case";
        case RewardSource::DailyReward: return "daily_reward";
        case RewardSource::Bonus: return "bonus";
        case RewardSource::AchievementCase: return "achievement_case";
        case RewardSource::MainMenu: return "main_menu";
        case RewardSource::CaseStore: return "case_store";
        case RewardSource::PlusButton: return "plus_button";
        case RewardSource::BalanceDeficit: return "balance_deficit";
    }
    return std::nullopt;
}

std::optional<std::string_view> ToAnalyticString(core::state::MatchResultAnalytic analytic) {
    using core::state::MatchResultAnalytic;
    switch (analytic) {
        case MatchResultAnalytic::Win: return "win";
        case MatchResultAnalytic::Lose: return "lose";
        case MatchResultAnalytic::Leave: return "leave";
        case MatchResultAnalytic::Fall: return "fall";
        case MatchResultAnalytic::Death: return "death";
        case MatchResultAnalytic::GameClosed: return "game_closed";
        default: return std::nullopt;
    }
}

}  // namespace services::analytics
