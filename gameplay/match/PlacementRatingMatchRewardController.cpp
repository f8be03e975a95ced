/*
 * Works out the player's place and takes the rating for it from the config; the base class decides
 * when that happens.
 */
#include "gameplay/match/PlacementRatingMatchRewardController.h"

namespace gameplay::match {

PlacementRatingMatchRewardController::PlacementRatingMatchRewardController(
    std::shared_ptr<PlacementRatingRewardConfig> config, std::shared_ptr<core::state::MatchResultModel> matchResult,
    std::shared_ptr<core::progressionservices::RatingModel> rating, std::shared_ptr<core::participants::PlayersModel> players)
    : MatchRatingRewardController(std::move(matchResult), std::move(rating)),
      config_(std::move(config)),
      players_(std::move(players)) {}

float PlacementRatingMatchRewardController::CalculateReward(core::state::MatchResult result) {
    int placement = 1;
    // Counting finishers takes precedence over the result, so even a victory uses the count.
    if (config_->UseFinishedPlayersCount) {
        placement = players_->FinishedPlayers();
    } else if (result != core::state::MatchResult::Victory) {
        // Relies on the player no longer being among the living: 3 left alive means fourth place.
        placement = players_->AliveCount() + 1;
    }
    return config_->GetRewardForPlacement(placement);
}

}  // namespace gameplay::match
