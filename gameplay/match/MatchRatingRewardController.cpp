/*
 * Pays leaderboard rating when the match result changes, leaving the amount to the derived class
 * through CalculateReward.
 */
#include "gameplay/match/MatchRatingRewardController.h"

namespace gameplay::match {

MatchRatingRewardController::MatchRatingRewardController(std::shared_ptr<core::state::MatchResultModel> matchResult,
                                                         std::shared_ptr<core::progressionservices::RatingModel> rating)
    : matchResult_(std::move(matchResult)), rating_(std::move(rating)) {
    resultChanged_ = matchResult_->MatchResultChanged.Connect([this](core::state::MatchResult result) {
        // A change to None adds nothing; any other value adds rating each time it is raised.
        if (result != core::state::MatchResult::None) rating_->AddRating(CalculateReward(result));
    });
}

}  // namespace gameplay::match
