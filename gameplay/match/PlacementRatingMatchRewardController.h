#pragma once

#include "core/participants/PlayersModel.h"
#include "gameplay/match/MatchRatingRewardController.h"
#include "gameplay/match/RatingRewardConfig.h"

namespace gameplay::match {

// Rating by placement: first on a victory, the alive count + 1 on a defeat, or the finish
// order when the mode counts finishers.
class PlacementRatingMatchRewardController final : public MatchRatingRewardController {
public:
    PlacementRatingMatchRewardController(std::shared_ptr<PlacementRatingRewardConfig> config,
                                         std::shared_ptr<core::state::MatchResultModel> matchResult,
                                         std::shared_ptr<core::progressionservices::RatingModel> rating,
                                         std::shared_ptr<core::participants::PlayersModel> players);

protected:
    float CalculateReward(core::state::MatchResult result) override;

private:
    std::shared_ptr<PlacementRatingRewardConfig> config_;
    std::shared_ptr<core::participants::PlayersModel> players_;
};

}  // namespace gameplay::match
