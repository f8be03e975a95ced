#pragma once

#include <memory>

#include "core/progressionservices/RatingModel.h"
#include "core/scopes/IController.h"
#include "core/stats/CoreLoopModel.h"
#include "core/stats/GameStatsModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::stats {

// Counts each finished match from its rating change: 0 or more is a win, below 0 a loss;
// then one more game played (two updates, two writes).
class MatchResultStatUpdateController : public scopes::IController, public engine::di::IDisposable {
public:
    MatchResultStatUpdateController(std::shared_ptr<GameStatsModel> stats,
                                    std::shared_ptr<progressionservices::RatingModel> rating)
        : stats_(std::move(stats)), rating_(std::move(rating)) {
        ratingAdded_ = rating_->AddMatchRatingRequest.Connect([this](float change) {
            if (change >= 0.0f) stats_->AddWins(1);
            else stats_->AddLosses(1);
            stats_->AddGamesPlayed(1);
        });
    }
    void Dispose() override { ratingAdded_.Disconnect(); }

private:
    std::shared_ptr<GameStatsModel> stats_;
    std::shared_ptr<progressionservices::RatingModel> rating_;
    engine::Connection ratingAdded_;
};

// In the menu scene: reaching the menu opens a cycle if none is open.
class CoreLoopStartController : public scopes::IController, public engine::di::IInitializable {
public:
    explicit CoreLoopStartController(std::shared_ptr<CoreLoopModel> model) : model_(std::move(model)) {}
    void Initialize() override { model_->TryStartCycle(); }

private:
    std::shared_ptr<CoreLoopModel> model_;
};

}  // namespace core::stats
