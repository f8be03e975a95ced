#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/gametime/GameTimeModel.h"
#include "core/timers/TimerFactory.h"
#include "engine/events/Connection.h"
#include "gameplay/abilities/CarJumpController.h"
#include "gameplay/abilities/CarNitroController.h"
#include "gameplay/abilities/SpeedQuestsController.h"
#include "gameplay/abilities/VehicleShootController.h"
#include "gameplay/input/InputProviderModel.h"

namespace gameplay::car {
class BaseCarView;
}

namespace gameplay::abilities {

// The player's car abilities for the car it drives now: jump (by the mode's settings), the
// nitro tank (when the car has nitro), speed reports and the tank gun (shared across cars).
// Each car swap rebuilds the per-car parts; a new car starts with a new tank.
class PlayerCarAbilities {
public:
    struct Services {
        std::shared_ptr<input::InputProviderModel> input;
        std::shared_ptr<core::timers::TimerFactory> timers;
        std::shared_ptr<core::gameplayevents::QuestEventBus> quests;
        std::shared_ptr<const core::gametime::GameTimeModel> gameTime;
        // May be null (no gun in this scene).
        std::shared_ptr<VehicleShootController> shooting;
        // The gauge the nitro shows on; may be null.
        std::shared_ptr<INitroUIView> gauge;
        // <assets>/config, for nitro/ and shooting/ files.
        std::filesystem::path configDirectory;
        LayerLookup layers;
    };

    PlayerCarAbilities(Services services, const JumpConfig& jump);
    PlayerCarAbilities(const PlayerCarAbilities&) = delete;
    PlayerCarAbilities& operator=(const PlayerCarAbilities&) = delete;
    ~PlayerCarAbilities();

    // The car now driven (null: none) and the ids of its nitro and shooting files (empty: none).
    void SetCar(car::BaseCarView* view, const std::string& nitroConfigId, const std::string& shootingConfigId);
    void Tick(float deltaTime);
    void FixedTick();
    // While off the car can neither boost nor (by its input gates) move.
    void SetMovementEnabled(bool enabled);
    void Dispose();

    CarNitroController* Nitro() const { return nitro_.get(); }
    CarJumpController* Jump() const { return jump_.get(); }
    VehicleShootController* Shooting() const { return services_.shooting.get(); }

private:
    Services services_;
    JumpConfig jumpConfig_;
    std::unique_ptr<CarJumpController> jump_;
    std::unique_ptr<CarNitroController> nitro_;
    std::unique_ptr<SpeedQuestsController> speed_;
    engine::Connection jumped_;
    bool movementEnabled_ = true;
};

}  // namespace gameplay::abilities
