/*
 * Computes a match's rating from the game time for the base rating controller. CalculateReward
 * settles a defeat itself and leaves the other results to Amount.
 */
#include "gameplay/match/TimeRatingMatchRewardController.h"

#include <algorithm>

namespace gameplay::match {

TimeRatingMatchRewardController::TimeRatingMatchRewardController(
    std::shared_ptr<TimeRatingRewardConfig> config, std::shared_ptr<core::state::MatchResultModel> matchResult,
    std::shared_ptr<core::progressionservices::RatingModel> rating, std::shared_ptr<core::gametime::GameTimeModel> gameTime)
    : MatchRatingRewardController(std::move(matchResult), std::move(rating)),
      config_(std::move(config)),
      gameTime_(std::move(gameTime)) {}

float TimeRatingMatchRewardController::Amount(const TimeRatingRewardConfig& config, float gameTime) {
    float t = 0.0f;
    // Equal bounds leave t at 0, so MaxRating is paid whatever the time.
    if (config.MinRatingTime != config.MaxRatingTime) {
        // With the config's defaults, 90 seconds gives t = 30 / 120 = 0.25 and a rating of 10 - 10
        // * 0.25 = 7.5.
        t = std::clamp((gameTime - config.MaxRatingTime) / (config.MinRatingTime - config.MaxRatingTime), 0.0f, 1.0f);
    }
    return config.MaxRating + (config.MinRating - config.MaxRating) * t;
}

float TimeRatingMatchRewardController::CalculateReward(core::state::MatchResult result) {
    if (result == core::state::MatchResult::Defeat) return config_->MinRating;
    return Amount(*config_, gameTime_->GameTime());
}

}  // namespace gameplay::match
