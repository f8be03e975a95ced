#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "core/Data.h"
#include "core/config/CarSelectionConfig.h"

namespace gameplay::cars {

// The save upgrade of the per-car keys of save version 0 ("UnlockedCar_<i>",
// "CarTuning_<i>", "UnlockedTuningTables_<i>") to car slots. Both steps run at start-up,
// before the car slots load. On a fresh install they are what puts the free cars into slots.
struct CarSlotsMigration {
    // The save version the car-order migration writes.
    static constexpr int SaveVersion = 1;
    static constexpr std::string_view kSaveVersionKey = "SaveVersion";

    // Only when "SaveVersion" reads 0: writes version 1 and re-indexes every car's unlock flag
    // and both tuning strings from its place in `oldCarSequence` (the car order of version 0)
    // to its place in the current list. Everything is read before anything is written. A car
    // missing from the old order gets false and no tuning.
    static void MigrateCarOrder(core::Data& data, const core::config::CarSelectionConfig& config,
                                const std::vector<std::shared_ptr<core::config::CarConfig>>& oldCarSequence);

    // Runs on every start; finds nothing to do once the per-car keys are gone. Every car with
    // an "UnlockedCar_<i>" key that is free or unlocked gets a slot record: a car of
    // SpecialSlotCars the next "specialslot<k>", any other the next regular slot, and once the
    // regular slots are used up further special slots (with a warning), so no car is lost.
    // A slot whose record already exists is never overwritten. Then "UnlockedCar_<i>" and
    // "CarTuning_<i>" go; "UnlockedTuningTables_<i>" stays. Saves at the end.
    static void MigrateCarsToCarSlots(core::Data& data, const core::config::CarSelectionConfig& config);

    // The car order of save version 0 from designer data ({"Cars": [car ids]}, index = old
    // car index), as the current car objects; an id of no current car stays a null entry.
    // A missing or damaged file is logged and gives the current order.
    static std::vector<std::shared_ptr<core::config::CarConfig>> ReadOldCarSequence(
        const std::filesystem::path& path, const core::config::CarSelectionConfig& config);
};

}  // namespace gameplay::cars
