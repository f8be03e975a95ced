#pragma once

#include "core/gametime/GameTimeModel.h"
#include "core/modeservices/ITimeBasedRewardConfig.h"
#include "gameplay/match/MatchRewardController.h"

namespace gameplay::match {

// Race modes: a victory pays by finishing time (MinMaxReward.Max up to MinMaxRewardTime.Max,
// MinMaxReward.Min from MinMaxRewardTime.Min, linear in between), a defeat DefeatReward.
class TimeBasedMatchRewardController : public MatchRewardController {
public:
    TimeBasedMatchRewardController(std::shared_ptr<BaseGameModeConfig> config,
                                   std::shared_ptr<core::state::MatchResultModel> matchResult,
                                   std::shared_ptr<core::participants::PlayersModel> players,
                                   std::shared_ptr<core::currency::CurrencyModel> currency,
                                   std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
                                   std::shared_ptr<core::modeservices::ITimeBasedRewardConfig> rewardConfig,
                                   std::shared_ptr<core::gametime::GameTimeModel> gameTime);

    // Equal time bounds pay MinMaxReward.Max at that time instead of dividing by zero.
    static float VictoryAmount(const core::modeservices::ITimeBasedRewardConfig& config, float gameTime);

protected:
    void GetRewards(core::state::MatchResult result) override;

private:
    std::shared_ptr<core::modeservices::ITimeBasedRewardConfig> rewardConfig_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
};

}  // namespace gameplay::match
