/*
 * Owns the controllers tied to the car now driven and passes frame and physics ticks to them.
 * SetCar tears down the old ones and builds new ones from the configuration files; a part that
 * can't be built stays null and is skipped by the ticks. The gun and gauge come from the services
 * and outlast a car swap.
 */
#include "gameplay/abilities/PlayerCarAbilities.h"

#include <spdlog/spdlog.h>

#include "gameplay/car/BaseCarView.h"

namespace gameplay::abilities {

PlayerCarAbilities::PlayerCarAbilities(Services services, const JumpConfig& jump)
    : services_(std::move(services)), jumpConfig_(jump) {}

PlayerCarAbilities::~PlayerCarAbilities() { Dispose(); }

void PlayerCarAbilities::SetCar(car::BaseCarView* view, const std::string& nitroConfigId,
                                const std::string& shootingConfigId) {
    // The old parts go first, before the checks below, so none of them keeps pointing at the
    // previous car's vehicle.
    jumped_.Disconnect();
    jump_.reset();
    nitro_.reset();
    speed_.reset();
    // Without a built car the gauge is hidden and the gun loses its vehicle.
    if (view == nullptr || !view->IsBuilt()) {
        if (services_.gauge) services_.gauge->SetActive(false);
        if (services_.shooting) services_.shooting->SetVehicle(std::nullopt, nullptr);
        return;
    }
    if (services_.timers) {
        jump_ = std::make_unique<CarJumpController>(*view, jumpConfig_, services_.input, *services_.timers);
        // The handler captures this, so the connection is cut in SetCar and Dispose.
        jumped_ = jump_->JumpPerformed.Connect([this] {
            if (services_.quests) services_.quests->PlayerJumped();
        });
    }
    // Collects the findings of both the nitro and the shooting files, logged together at the end.
    std::vector<std::string> problems;
    if (const std::optional<NitroConfig> nitro = NitroConfig::Load(services_.configDirectory, nitroConfigId, problems)) {
        nitro_ = std::make_unique<CarNitroController>(*nitro, &view->Vehicle(), services_.input, services_.gauge.get());
        // A new controller must be told the current setting, which may have changed before this
        // car came.
        nitro_->SetMovementEnabled(movementEnabled_);
    }
    if (services_.gauge) services_.gauge->SetActive(nitro_ != nullptr);
    speed_ = std::make_unique<SpeedQuestsController>(services_.quests, view->Vehicle(), services_.gameTime);
    if (services_.shooting) {
        services_.shooting->SetVehicle(
            VehicleShootingConfig::Load(services_.configDirectory, shootingConfigId, services_.layers, problems),
            &view->Instance());
    }
    for (const std::string& problem : problems) spdlog::warn("player car abilities: {}", problem);
}

void PlayerCarAbilities::Tick(float deltaTime) {
    if (jump_) jump_->Tick();
    if (nitro_) nitro_->Tick(deltaTime);
    if (speed_) speed_->Tick();
    if (services_.shooting) services_.shooting->Tick(deltaTime);
}

void PlayerCarAbilities::FixedTick() {
    if (nitro_) nitro_->FixedTick();
}

void PlayerCarAbilities::SetMovementEnabled(bool enabled) {
    movementEnabled_ = enabled;
    if (nitro_) nitro_->SetMovementEnabled(enabled);
}

// The destructor calls this as well, so it must bear running twice.
void PlayerCarAbilities::Dispose() {
    jumped_.Disconnect();
    if (jump_) jump_->Dispose();
}

}  // namespace gameplay::abilities
