/*
 * Answers the model's resurrect request in two steps: the player participant is brought back
 * first, then the match state is told to continue. What happens to the player depends on the
 * interfaces a dynamic_cast finds on it, not on its concrete type.
 */
#include "gameplay/match/BaseResurrectionController.h"

#include "gameplay/match/IResurrectable.h"

namespace gameplay::match {

BaseResurrectionController::BaseResurrectionController(std::shared_ptr<ResurrectionModel> model,
                                                       std::shared_ptr<core::participants::PlayersModel> players,
                                                       std::shared_ptr<core::state::MatchStateModel> matchState)
    : model_(std::move(model)), players_(std::move(players)), matchState_(std::move(matchState)) {
    request_ = model_->ResurrectRequest.Connect([this] {
        ResurrectPlayer();
        matchState_->ContinueAfterResurrection();
    });
}

void BaseResurrectionController::ResurrectPlayer() {
    const auto& player = players_->Player();
    auto* resurrectable = dynamic_cast<IResurrectable*>(player.get());
    if (resurrectable == nullptr) return;
    resurrectable->Resurrect();
    players_->AddResurrectedPlayer(player);
    // A player without this interface is still resurrected and recorded above, just without a
    // respawn request.
    if (auto* respawnable = dynamic_cast<core::participants::IRespawnableGameParticipant*>(player.get())) {
        respawnable->RequestRespawn();
    }
}

}  // namespace gameplay::match
