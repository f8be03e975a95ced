/*
 * Pays the currency reward of a match. GetRewards takes its amount from VictoryAmount or the
 * defeat reward, scales it by the base class's Multiplier and adds it to the currency model.
 */
#include "gameplay/match/TimeBasedMatchRewardController.h"

#include <algorithm>

namespace gameplay::match {

TimeBasedMatchRewardController::TimeBasedMatchRewardController(
    std::shared_ptr<BaseGameModeConfig> config, std::shared_ptr<core::state::MatchResultModel> matchResult,
    std::shared_ptr<core::participants::PlayersModel> players, std::shared_ptr<core::currency::CurrencyModel> currency,
    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
    std::shared_ptr<core::modeservices::ITimeBasedRewardConfig> rewardConfig,
    std::shared_ptr<core::gametime::GameTimeModel> gameTime)
    : MatchRewardController(std::move(config), std::move(matchResult), std::move(players), std::move(currency),
                            std::move(questEvents)),
      rewardConfig_(std::move(rewardConfig)),
      gameTime_(std::move(gameTime)) {}

float TimeBasedMatchRewardController::VictoryAmount(const core::modeservices::ITimeBasedRewardConfig& config,
                                                    float gameTime) {
    const core::utilities::MinMaxFloat reward = config.MinMaxReward();
    const core::utilities::MinMaxFloat time = config.MinMaxRewardTime();
    float amount = 0.0f;
    // time.Max is the time that earns the highest reward, so it is normally the smaller of the two
    // bounds.
    if (gameTime < time.Max) {
        amount = reward.Max;
    } else if (gameTime > time.Min) {
        amount = reward.Min;
    } else if (!(time.Min > time.Max)) {
        amount = reward.Max;
    } else {
        // With rewards 100 to 500, time.Max 60 and time.Min 180, a time of 120 gives 500 - 60 /
        // 120 * 400 = 300.
        amount = reward.Max - (gameTime - time.Max) / (time.Min - time.Max) * (reward.Max - reward.Min);
    }
    // std::clamp needs its low bound first, so the rewards are sorted in case the config has Min
    // above Max.
    return std::clamp(amount, std::min(reward.Min, reward.Max), std::max(reward.Min, reward.Max));
}

void TimeBasedMatchRewardController::GetRewards(core::state::MatchResult result) {
    float amount = 0.0f;
    // Only a victory raises the quest event; the other results share the defeat reward.
    if (result == core::state::MatchResult::Victory) {
        questEvents_->GameWon();
        amount = VictoryAmount(*rewardConfig_, gameTime_->GameTime());
    } else {
        amount = rewardConfig_->DefeatReward();
    }
    currency_->AddRewardCurrency(config_->RewardType, amount * Multiplier(result), true);
}

}  // namespace gameplay::match
