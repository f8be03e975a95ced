#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/CarConfig.h"
#include "core/config/CarSlotConfig.h"
#include "core/config/Constants.h"
#include "core/config/PriceConfig.h"
#include "engine/events/Event.h"
#include "gameplay/cars/CarSlotRecord.h"
#include "gameplay/cars/StoreItemDataTable.h"
#include "gameplay/cars/VisualTuningStoreItemDataTable.h"
#include "vehicle/car/ArcadeVehicleConfig.h"
#include "vehicle/tables/TableState64.h"

namespace gameplay::cars {

// One garage slot: the car it holds (by index into CarSelectionConfig::CarConfigs), whether
// the slot is unlocked and the car bought, and the car's tuning as two saved strings.
// The store tables and the parsed unlock states are rebuilt at load and never saved.
class CarSlot {
public:
    explicit CarSlot(std::string id);
    CarSlot(const CarSlot&) = delete;
    CarSlot& operator=(const CarSlot&) = delete;

    // Raised by the setters of the saved flags and of the car index.
    engine::Event<CarSlot&> DataUpdated;

    const std::string& ID() const { return id_; }

    // The car held; null for an empty slot, also when the saved index names no car.
    const std::shared_ptr<const core::config::CarConfig>& AssignedCar() const { return assignedCar_; }
    // The car's vehicle (its tuning tables); null when the slot is empty or the vehicle is unknown.
    const std::shared_ptr<const vehicle::ArcadeVehicleConfig>& AssignedVehicle() const { return vehicle_; }
    bool HasCar() const { return assignedCar_ != nullptr; }
    // Empties the store tables, stores the car, then fills the tables from its wheel table and
    // its body-part tables. Raises nothing.
    void SetAssignedCar(std::shared_ptr<const core::config::CarConfig> car,
                        std::shared_ptr<const vehicle::ArcadeVehicleConfig> vehicle);

    // -1 for an empty slot.
    int AssignedCarId() const { return assignedCarId_; }
    // -1 empties both tuning strings; a car index resets the unlocked tuning to the car's
    // free rows and keeps EquippedTuning. Raises DataUpdated.
    void SetAssignedCarId(int carIndex);

    bool IsUnlocked() const { return isUnlocked_; }
    void SetIsUnlocked(bool unlocked);
    bool IsCarPurchased() const { return isCarPurchased_; }
    void SetIsCarPurchased(bool purchased);

    const core::config::CarSlotConfig& Config() const { return config_; }
    void SetConfig(core::config::CarSlotConfig config) { config_ = std::move(config); }

    // The unlock state of every tuning table (wheel first, then body parts) from the car's
    // free rows; nothing for an empty slot.
    void InitializeEmptyTuningData();
    // The unlock states in order, joined with "|".
    std::string GetFullTuningData() const;
    // Sets (or adds) the state of its table.
    void UpdateUnlockedTuning(const vehicle::tables::TableState64& state);
    // The state of a table, or null.
    const vehicle::tables::TableState64* FindUnlockedTuning(const vehicle::tables::TableId& id) const;
    // Parses UnlockedTuning into the states and the store items' unlocked flags. A damaged
    // piece is logged and dropped (its table starts from its free rows); states of tables the
    // car does not have are kept and written back.
    void ApplyUnlockedTuning();

    // The first selling price of the car plus the sell-back of every unlocked, non-free item
    // in the car's tuning sell currency; 0 without a currency for an empty slot.
    core::config::PriceConfig GetSellPrice() const;

    CarSlotRecord ToRecord() const;
    // Saved members only; the car itself is resolved by the model.
    void LoadRecord(const CarSlotRecord& record);

    // Put in for a test drive; leaves again at the next match start.
    bool IsOnTestDrive = false;
    // Unlocked tuning rows: one TableState64 text per tuning table, joined with "|".
    std::string UnlockedTuning;
    // Equipped modifications, written by the tuning panels.
    std::string EquippedTuning;

    StoreItemDataTable WheelsStoreData;
    std::vector<VisualTuningStoreItemDataTable> VisualTuningsStoreData;
    // The parsed UnlockedTuning, in its order.
    std::vector<vehicle::tables::TableState64> UnlockedTuningTables;

private:
    std::vector<std::shared_ptr<vehicle::tables::Table>> TuningTables() const;

    std::string id_;
    std::shared_ptr<const core::config::CarConfig> assignedCar_;
    std::shared_ptr<const vehicle::ArcadeVehicleConfig> vehicle_;
    int assignedCarId_ = -1;
    bool isUnlocked_ = false;
    bool isCarPurchased_ = false;
    core::config::CarSlotConfig config_;
};

}  // namespace gameplay::cars
