/*
 * Tells analytics whether the player is in active play: a start for StartZone or Game outside the
 * menu, a stop otherwise. It reports on every state change without remembering the last report, so
 * going from StartZone to Game sends a second start.
 */
#include "core/gametime/SDKGameStateController.h"

namespace core::gametime {

SDKGameStateController::SDKGameStateController(std::shared_ptr<state::MatchStateModel> matchState,
                                               std::shared_ptr<const config::ScenesConfig> scenes,
                                               std::shared_ptr<sdk::Analytics> analytics, std::string activeSceneName)
    : matchState_(std::move(matchState)),
      scenes_(std::move(scenes)),
      analytics_(std::move(analytics)),
      activeSceneName_(std::move(activeSceneName)) {
    // Outside the menu nothing is sent until the first state change.
    if (InMenu()) analytics_->GameplayStop();
    stateChanged_ = matchState_->MatchStateChanged.Connect([this](state::MatchState state) {
        const bool playing = state == state::MatchState::StartZone || state == state::MatchState::Game;
        if (!InMenu() && playing) analytics_->GameplayStart();
        else analytics_->GameplayStop();
    });
}

}  // namespace core::gametime
