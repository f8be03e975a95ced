#pragma once

#include "core/gametime/GameTimeModel.h"
#include "gameplay/match/MatchRatingRewardController.h"
#include "gameplay/match/RatingRewardConfig.h"

namespace gameplay::match {

// Rating by game time: MaxRating up to MaxRatingTime, MinRating from MinRatingTime, linear in
// between; MinRating on a defeat.
class TimeRatingMatchRewardController final : public MatchRatingRewardController {
public:
    TimeRatingMatchRewardController(std::shared_ptr<TimeRatingRewardConfig> config,
                                    std::shared_ptr<core::state::MatchResultModel> matchResult,
                                    std::shared_ptr<core::progressionservices::RatingModel> rating,
                                    std::shared_ptr<core::gametime::GameTimeModel> gameTime);

    static float Amount(const TimeRatingRewardConfig& config, float gameTime);

protected:
    float CalculateReward(core::state::MatchResult result) override;

private:
    std::shared_ptr<TimeRatingRewardConfig> config_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
};

}  // namespace gameplay::match
