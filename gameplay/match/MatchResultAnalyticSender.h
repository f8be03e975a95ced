#pragma once

#include <memory>

#include "core/gametime/GameTimeModel.h"
#include "core/participants/PlayersModel.h"
#include "core/state/MatchResultModel.h"
#include "core/stats/GameStatsModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/match/GameModeModel.h"
#include "gameplay/match/ResurrectionModel.h"
#include "gameplay/match/IMatchAnalytics.h"

namespace gameplay::match {

// Sends "level_finish" once, when the match's finish status is first set (which happens
// before its result, so before the reward is paid).
class MatchResultAnalyticSender : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    MatchResultAnalyticSender(std::shared_ptr<core::state::MatchResultModel> matchResult,
                              std::shared_ptr<BaseGameModeConfig> config, std::shared_ptr<core::stats::GameStatsModel> stats,
                              std::shared_ptr<core::gametime::GameTimeModel> gameTime,
                              std::shared_ptr<core::participants::PlayersModel> players,
                              std::shared_ptr<ResurrectionModel> resurrection,
                              std::shared_ptr<IMatchAnalytics> analytics);
    ~MatchResultAnalyticSender() override { Dispose(); }

    void Initialize() override {}
    void Dispose() override { statusChanged_.Disconnect(); }

    // Share of opponents eliminated, 0..100, halves to even; 100 while the player lives.
    static int Progress(int participants, int alive, bool playerAlive);

protected:
    virtual int CurrentProgress() const;
    void SendAnalytics();

    std::shared_ptr<core::state::MatchResultModel> matchResult_;
    std::shared_ptr<BaseGameModeConfig> config_;
    std::shared_ptr<core::stats::GameStatsModel> stats_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::shared_ptr<ResurrectionModel> resurrection_;
    std::shared_ptr<IMatchAnalytics> analytics_;

private:
    engine::Connection statusChanged_;
};

// The same event with progress 0, for modes without elimination.
class MatchResultAnalyticSenderNoProgress final : public MatchResultAnalyticSender {
public:
    using MatchResultAnalyticSender::MatchResultAnalyticSender;

protected:
    int CurrentProgress() const override { return 0; }
};

}  // namespace gameplay::match
