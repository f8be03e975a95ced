/*
 * Fills the results panel with the reward, the last added rating and, for a victory, the finishing
 * place; other results get the plain game-over form.
 */
#include "gameplay/matchui/FinishGameOverUiController.h"

namespace gameplay::matchui {

FinishGameOverUiController::FinishGameOverUiController(GameOverPanelView& view, Services services,
                                                       std::shared_ptr<core::participants::PlayersModel> players)
    : GameOverPanelController(view, std::move(services)), players_(std::move(players)) {}

void FinishGameOverUiController::SetResult(core::state::MatchResult result) {
    GameOverPanelView* panel = Panel();
    if (panel == nullptr) return;
    const float reward = services_.currency->Reward();
    const float rating = services_.rating->LastAddedRating();
    if (result == core::state::MatchResult::Victory) {
        // Three finished players show place 3; without a players model the count is 0, which
        // Placement turns into 1.
        panel->FinishPlacement(Placement(players_ ? players_->FinishedPlayers() : 0), reward, rating);
    } else {
        panel->GameOver(false, reward, rating);
    }
}

}  // namespace gameplay::matchui
