/*
 * Ends the match by time or by deaths: reaching MatchTime is a defeat, and nobody left alive is a
 * victory. Both paths act only while there is no result, so the first one to happen stands.
 */
#include "modes/hunter/HunterGameOverController.h"

#include <algorithm>

namespace modes::hunter {

using core::state::MatchResult;
using core::state::MatchResultAnalytic;

HunterGameOverController::HunterGameOverController(
    std::shared_ptr<gameplay::match::BaseGameModeConfig> baseConfig, std::shared_ptr<core::participants::PlayersModel> players,
    std::shared_ptr<core::state::MatchResultModel> matchResult, std::shared_ptr<core::state::MatchStateModel> matchState,
    std::shared_ptr<gameplay::match::ResurrectionModel> resurrection,
    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents, std::shared_ptr<engine::Clock> clock,
    std::shared_ptr<const HunterGameModeConfig> config, std::shared_ptr<core::gametime::GameTimeModel> gameTime)
    : GameOverController(std::move(baseConfig), std::move(players), std::move(matchResult), std::move(matchState),
                         std::move(resurrection), std::move(questEvents), [] { return false; }, std::move(clock)),
      config_(std::move(config)),
      gameTime_(std::move(gameTime)) {}

void HunterGameOverController::Tick() {
    // Runs first, so a result set by the base in this frame keeps the time limit from declaring a
    // defeat.
    GameOverController::Tick();
    const float time = gameTime_->GameTime();
    // With a MatchTime of 120 and 30 s played, progress is 0.25 and the panel gets 90 s left. A
    // MatchTime of zero avoids the division.
    progress_ = config_->MatchTime == 0.0f ? 0.0f : std::clamp(time / config_->MatchTime, 0.0f, 1.0f);
    if (timerPanel_) timerPanel_(true, progress_, config_->MatchTime - time);
    if (time >= config_->MatchTime && matchResult_->Result() == MatchResult::None) {
        matchResult_->GameOver(MatchResult::Defeat, MatchResultAnalytic::Lose);
        matchState_->StartDefeatAnimation();
    }
}

// Who died, and from what, does not matter; only the count of those still alive decides.
void HunterGameOverController::OnPlayerDied(const ParticipantPtr&, int,
                                            std::shared_ptr<const core::state::IDamageSource>) {
    if (players_->AliveCount() == 0 && matchResult_->Result() == MatchResult::None) {
        matchResult_->GameOver(MatchResult::Victory, MatchResultAnalytic::Win);
        matchState_->StartVictoryAnimation();
    }
}

}  // namespace modes::hunter
