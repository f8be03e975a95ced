#include "modes/minearena/ArenaMinesController.h"

#include <spdlog/spdlog.h>

namespace modes::minearena {

ArenaMinesController::ArenaMinesController(MineArenaView& arena, std::shared_ptr<const MineArenaGameModeConfig> config,
                                           std::shared_ptr<core::gametime::GameTimeModel> time,
                                           std::shared_ptr<core::participants::PlayersModel> players,
                                           core::utilities::RandomSource& random)
    : config_(std::move(config)), players_(std::move(players)) {
    for (core::modeservices::DamagingObjectView* mine : arena.Mines()) {
        auto controller = std::make_shared<MineController>(arena, *mine, *config_, time, random);
        controller->SetSelf(controller);
        mines_.push_back(std::move(controller));
    }
    playerDied_ = players_->PlayerDied.Connect(
        [this](const core::participants::PlayersModel::ParticipantPtr&, int, std::shared_ptr<const core::state::IDamageSource>) {
            for (const auto& mine : mines_) mine->IncreaseSpeed();
            if (!mines_.empty()) spdlog::info("Mine arena: the mines speed up to {:.1f} u/s", mines_.front()->Speed());
        });
}

void ArenaMinesController::FixedTick() {
    for (const auto& mine : mines_) mine->FixedTick();
}

void ArenaMinesController::AppendEndState(std::vector<float>& values) const {
    for (const auto& mine : mines_) {
        const engine::Vec3 p = mine->View().GetGameObject().GetTransform().Position();
        values.push_back(static_cast<float>(p.x)); values.push_back(static_cast<float>(p.y)); values.push_back(static_cast<float>(p.z));
        values.push_back(static_cast<float>(mine->Heading().x)); values.push_back(static_cast<float>(mine->Heading().z));
        values.push_back(static_cast<float>(mine->Speed()));
    }
}

void ArenaMinesController::Dispose() {
    playerDied_.Disconnect();
    for (const auto& mine : mines_) mine->Dispose();
}

}  // namespace modes::minearena
