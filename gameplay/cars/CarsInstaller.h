#pragma once

#include <filesystem>

#include "core/boot/GameBootstrap.h"
#include "engine/di/ContainerBuilder.h"

namespace gameplay::cars {

// Registrations of car ownership. Global scope: CarSelectionConfig (from GameConfig),
// CarSelectionModel (also as the reward dispatch's core::rewards::ICarRewardReceiver),
// TuningDataModel, and CarSlotsSaveController, which is created as the
// scope builds so the slots are loaded at start. The cars' tuning tables come from a
// vehicle::VehicleCatalog in the scope when there is one.
struct CarsInstaller {
    static void InstallGlobal(engine::di::ContainerBuilder& builder);
    // The save upgrade of start-up: the car-order migration (old order from
    // <configDir>/old_car_sequence.json), then the car-slot migration.
    static void AddSaveRepairSteps(core::boot::GameBootstrap& game, const std::filesystem::path& configDir);
};

}  // namespace gameplay::cars
