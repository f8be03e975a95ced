/*
 * Turns a match result into currency. The constructor subscribes to the result, and GetRewards
 * picks a base amount, limits it to the configured maximum, applies the multiplier and adds the
 * sum to the currency model.
 */
#include "gameplay/match/MatchRewardController.h"

#include <algorithm>
#include <cmath>

namespace gameplay::match {

using core::state::MatchResult;

MatchRewardController::MatchRewardController(std::shared_ptr<BaseGameModeConfig> config,
                                             std::shared_ptr<core::state::MatchResultModel> matchResult,
                                             std::shared_ptr<core::participants::PlayersModel> players,
                                             std::shared_ptr<core::currency::CurrencyModel> currency,
                                             std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents)
    : config_(std::move(config)),
      matchResult_(std::move(matchResult)),
      players_(std::move(players)),
      currency_(std::move(currency)),
      questEvents_(std::move(questEvents)) {
    resultChanged_ = matchResult_->MatchResultChanged.Connect([this](MatchResult result) {
        if (result != MatchResult::None) GetRewards(result);
    });
}

float MatchRewardController::DefeatAmount(float maximumReward, int botCount, int aliveCount) {
    if (botCount <= 0) return 0.0f;
    // aliveCount has to be the bots still alive: a maximum of 100 for 7 bots with 3 alive is 100 /
    // 7 × 4 = 57.14, cut to 57.
    const float share = maximumReward / static_cast<float>(botCount) * static_cast<float>(botCount - aliveCount);
    return std::trunc(share);
}

float MatchRewardController::Multiplier(MatchResult result) const {
    return result == MatchResult::Victory ? matchResult_->WinRewardMultiplier() : matchResult_->DefeatRewardMultiplier();
}

void MatchRewardController::GetRewards(MatchResult result) {
    float amount = 0.0f;
    if (result == MatchResult::Victory) {
        questEvents_->GameWon();
        amount = config_->MaximumCurrencyReward;
    } else {
        amount = DefeatAmount(config_->MaximumCurrencyReward, config_->BotCount(), players_->AliveCount());
    }
    // More alive than there are bots would make the share negative; the clamp turns that into 0.
    amount = std::clamp(amount, 0.0f, config_->MaximumCurrencyReward);
    // The multiplier comes after the clamp and the truncation, so the sum paid can exceed the
    // maximum and carry a fraction: 57 × 1.5 = 85.5.
    currency_->AddRewardCurrency(config_->RewardType, amount * Multiplier(result), true);
}

}  // namespace gameplay::match
