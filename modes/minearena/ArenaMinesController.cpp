/*
 * Builds one MineController for each mine the arena lists and passes physics steps, deaths and
 * disposal on to all of them.
 */
#include "modes/minearena/ArenaMinesController.h"

namespace modes::minearena {

ArenaMinesController::ArenaMinesController(MineArenaView& arena, std::shared_ptr<const MineArenaGameModeConfig> config,
                                           std::shared_ptr<core::gametime::GameTimeModel> time,
                                           std::shared_ptr<core::participants::PlayersModel> players,
                                           core::utilities::RandomSource& random)
    : config_(std::move(config)), players_(std::move(players)) {
    for (core::modeservices::DamagingObjectView* mine : arena.Mines()) {
        auto controller = std::make_shared<MineController>(arena, *mine, *config_, time, random);
        // A shared pointer to the controller doesn't exist yet inside its own constructor, so it
        // is handed over right after.
        controller->SetSelf(controller);
        mines_.push_back(std::move(controller));
    }
    playerDied_ = players_->PlayerDied.Connect(
        [this](const core::participants::PlayersModel::ParticipantPtr&, int, std::shared_ptr<const core::state::IDamageSource>) {
            for (const auto& mine : mines_) mine->IncreaseSpeed();
        });
}

void ArenaMinesController::FixedTick() {
    for (const auto& mine : mines_) mine->FixedTick();
}

// Deaths are disconnected first, so none can speed up a mine already disposed. The destructor
// calls this again and the list isn't emptied, so MineController::Dispose has to accept a second
// call.
void ArenaMinesController::Dispose() {
    playerDied_.Disconnect();
    for (const auto& mine : mines_) mine->Dispose();
}

}  // namespace modes::minearena
