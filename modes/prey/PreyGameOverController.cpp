/*
 * Ends a Prey match. Each tick runs the shared game-over rules first, then turns the game clock
 * into the timer bar's fill and remaining seconds, and declares victory once the configured match
 * time is reached and no result stands yet.
 */
#include "modes/prey/PreyGameOverController.h"

#include <algorithm>

namespace modes::prey {

using core::state::MatchResult;
using core::state::MatchResultAnalytic;

PreyGameOverController::PreyGameOverController(
    std::shared_ptr<gameplay::match::BaseGameModeConfig> baseConfig, std::shared_ptr<core::participants::PlayersModel> players,
    std::shared_ptr<core::state::MatchResultModel> matchResult, std::shared_ptr<core::state::MatchStateModel> matchState,
    std::shared_ptr<gameplay::match::ResurrectionModel> resurrection,
    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents, ReviveOfferCheck canOfferRevive,
    std::shared_ptr<engine::Clock> clock, std::shared_ptr<const PreyGameModeConfig> config,
    std::shared_ptr<core::gametime::GameTimeModel> gameTime)
    : GameOverController(std::move(baseConfig), std::move(players), std::move(matchResult), std::move(matchState),
                         std::move(resurrection), std::move(questEvents), std::move(canOfferRevive), std::move(clock)),
      config_(std::move(config)),
      gameTime_(std::move(gameTime)) {}

// The base rules go first, so a result they set in this tick makes the survival victory below step
// aside.
void PreyGameOverController::Tick() {
    GameOverController::Tick();
    const float time = gameTime_->GameTime();
    const float length = config_->MatchTimeSeconds;
    // At 30 of 120 seconds the fill is 0.25 and 90 seconds remain; a zero length gives 0 instead
    // of dividing.
    progress_ = length == 0.0f ? 0.0f : std::clamp(time / length, 0.0f, 1.0f);
    if (timerPanel_) timerPanel_(true, progress_, length - time);
    if (time >= length && matchResult_->Result() == MatchResult::None) {
        matchResult_->GameOver(MatchResult::Victory, MatchResultAnalytic::Win);
        matchState_->StartVictoryAnimation();
    }
}

}  // namespace modes::prey
