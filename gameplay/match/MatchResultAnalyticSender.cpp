/*
 * Reports the end of a match to analytics. The finish status triggers SendAnalytics, which reads
 * the shared models at that moment. Progress does the arithmetic on plain numbers, and
 * CurrentProgress feeds it from PlayersModel.
 */
#include "gameplay/match/MatchResultAnalyticSender.h"

#include <cmath>

namespace gameplay::match {

MatchResultAnalyticSender::MatchResultAnalyticSender(
    std::shared_ptr<core::state::MatchResultModel> matchResult, std::shared_ptr<BaseGameModeConfig> config,
    std::shared_ptr<core::stats::GameStatsModel> stats, std::shared_ptr<core::gametime::GameTimeModel> gameTime,
    std::shared_ptr<core::participants::PlayersModel> players, std::shared_ptr<ResurrectionModel> resurrection,
    std::shared_ptr<IMatchAnalytics> analytics)
    : matchResult_(std::move(matchResult)),
      config_(std::move(config)),
      stats_(std::move(stats)),
      gameTime_(std::move(gameTime)),
      players_(std::move(players)),
      resurrection_(std::move(resurrection)),
      analytics_(std::move(analytics)) {
    statusChanged_ = matchResult_->MatchFinishStatusChanged.Connect([this](core::state::MatchFinishStatus status) {
        if (status != core::state::MatchFinishStatus::None) SendAnalytics();
    });
}

int MatchResultAnalyticSender::Progress(int participants, int alive, bool playerAlive) {
    // A lone participant has no opponents, and the division below would be by zero.
    if (participants < 2) return 0;
    if (playerAlive) return 100;
    // The extra 1 takes out the player, who is dead here: with 10 participants and 3 alive, 6 of 9
    // opponents are out, 66.67, sent as 67.
    const double share = static_cast<double>(participants - alive - 1) / static_cast<double>(participants - 1) * 100.0;
    // 9 participants with 7 alive give 12.5, which the default rounding mode turns into 12.
    return static_cast<int>(std::nearbyint(share));
}

int MatchResultAnalyticSender::CurrentProgress() const {
    const auto& player = players_->Player();
    return Progress(static_cast<int>(players_->Players().size()), players_->AliveCount(), player && player->IsAlive());
}

void MatchResultAnalyticSender::SendAnalytics() {
    if (!analytics_) return;
    analytics_->SendLevelFinish(config_->ID, stats_->GamesStarted(), matchResult_->ResultAnalytic(),
                                gameTime_->RealGameTime(), CurrentProgress(), resurrection_ ? resurrection_->RevivesCount() : 0);
}

}  // namespace gameplay::match
