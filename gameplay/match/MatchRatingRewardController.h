#pragma once

#include <memory>

#include "core/progressionservices/RatingModel.h"
#include "core/scopes/IController.h"
#include "core/state/MatchResultModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace gameplay::match {

// Adds the match's leaderboard rating once its result is known (which also counts the
// match in the statistics).
class MatchRatingRewardController : public core::scopes::IController, public engine::di::IDisposable {
public:
    MatchRatingRewardController(std::shared_ptr<core::state::MatchResultModel> matchResult,
                                std::shared_ptr<core::progressionservices::RatingModel> rating);
    ~MatchRatingRewardController() override { Dispose(); }

    void Dispose() override { resultChanged_.Disconnect(); }

protected:
    virtual float CalculateReward(core::state::MatchResult result) = 0;

    std::shared_ptr<core::state::MatchResultModel> matchResult_;
    std::shared_ptr<core::progressionservices::RatingModel> rating_;

private:
    engine::Connection resultChanged_;
};

}  // namespace gameplay::match
