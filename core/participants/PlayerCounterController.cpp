/*
 * Refreshes the HUD counter when the players model reports an addition, a death or a finish; until
 * the first such event the view is not touched.
 */
#include "core/participants/PlayerCounterController.h"

namespace core::participants {

PlayerCounterController::PlayerCounterController(std::shared_ptr<IPlayerCounterView> view,
                                                 std::shared_ptr<PlayersModel> playersModel)
    : view_(std::move(view)), playersModel_(std::move(playersModel)) {
    connections_.Add(playersModel_->PlayerAdded.Connect(
        [this](const PlayersModel::ParticipantPtr&, int aliveCount) { Show(aliveCount); }));
    connections_.Add(playersModel_->PlayerDied.Connect(
        [this](const PlayersModel::ParticipantPtr&, int aliveCount, const std::shared_ptr<const state::IDamageSource>&) {
            Show(aliveCount);
        }));
    // This event carries no count, so the alive count is read from the model.
    connections_.Add(playersModel_->PlayerFinished.Connect([this] { Show(playersModel_->AliveCount()); }));
}

void PlayerCounterController::Show(int aliveCount) {
    // Finishing does not take a participant off the alive list, hence the subtraction: 5 alive
    // with 2 finished shows 3.
    if (view_) view_->SetCount(aliveCount - playersModel_->FinishedPlayers());
}

}  // namespace core::participants
