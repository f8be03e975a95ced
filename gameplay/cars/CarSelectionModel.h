#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Data.h"
#include "core/config/CarSelectionConfig.h"
#include "engine/events/Event.h"
#include "gameplay/cars/CarSlot.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace gameplay::cars {

// The player's cars as the contents of garage slots, for the whole run (global scope): the
// regular slots of CarSelectionConfig::SlotConfigs, the special slots "specialslot<i>" made
// for reward and pack cars, the slot selected in the garage and the slot equipped for matches.
// Slots are never removed, so a CarSlot& or CarSlot* stays valid as long as the model.
//
// A match's player factory uses it like this:
//   CarSlot* slot = model.EquippedCarSlot();            // null only without any slot
//   auto car = slot ? slot->AssignedCar() : nullptr;    // CarConfig; null for an empty slot
//   slot->EquippedTuning / slot->UnlockedTuning         // the two tuning strings
//   ... build the car ...
//   model.TryResetTestDrive();                          // right after building it
//
// The constructor loads every slot from the store and saves nothing; CarSlotsSaveController
// writes the changes.
class CarSelectionModel {
public:
    // `vehicles` gives each car's tuning tables; without it (or for a car it lacks) the
    // slot has no store items and an empty unlocked-tuning string.
    CarSelectionModel(std::shared_ptr<const core::config::CarSelectionConfig> config, std::shared_ptr<core::Data> data,
                      std::shared_ptr<const vehicle::VehicleCatalog> vehicles = nullptr);

    static constexpr std::string_view kEquippedSlotKey = "EquippedSlot";

    engine::Event<CarSlot&> CarSlotSelected;
    engine::Event<CarSlot&> CarSlotEquipped;
    engine::Event<CarSlot&> CarSlotUnlocked;
    engine::Event<CarSlot&> CarInSlotUpdated;
    engine::Event<CarSlot&> CarSlotCreated;

    const std::string& EquippedCarSlotId() const { return equippedCarSlotId_; }
    const std::string& SelectedCarSlotId() const { return selectedCarSlotId_; }
    // Regular slots in SlotConfigs order; special slots in creation order.
    const std::vector<std::unique_ptr<CarSlot>>& CarSlots() const { return carSlots_; }
    const std::vector<std::unique_ptr<CarSlot>>& SpecialSlots() const { return specialSlots_; }
    const core::config::CarSelectionConfig& Config() const { return *config_; }

    // Null for an empty or blank id and for an id no slot has; regular slots first.
    CarSlot* GetSlotById(std::string_view id) const;
    CarSlot* EquippedCarSlot() const { return GetSlotById(equippedCarSlotId_); }
    CarSlot* SelectedCarSlot() const { return GetSlotById(selectedCarSlotId_); }
    // The car of that slot; null when the slot is missing or empty.
    std::shared_ptr<const core::config::CarConfig> EquippedCar() const;
    std::shared_ptr<const core::config::CarConfig> SelectedCar() const;
    // The first special, then regular, slot holding a car with this ID; empty slots are skipped.
    CarSlot* GetSlotWithCar(std::string_view carId) const;
    bool CheckCarDuplicates(const core::config::CarConfig& car) const;
    int GetTotalCarsCount() const;
    int GetPurchasedCarsCount() const;
    int GetUniqueCarCount() const;
    // The vehicle of a car, or null.
    std::shared_ptr<const vehicle::ArcadeVehicleConfig> VehicleOf(const core::config::CarConfig* car) const;

    void SelectCarSlotWithId(const std::string& id);
    void SelectEquippedCarSlot() { SelectCarSlotWithId(equippedCarSlotId_); }
    void EquipCarSlotWithId(const std::string& id);
    void EquipSelectedCarSlot() { EquipCarSlotWithId(selectedCarSlotId_); }
    void UnlockSlot(CarSlot& slot);
    void UnlockSelectedSlot();
    // Puts the car (carId -1 and null: empties) into the selected slot. Emptying then picks
    // and equips another slot (TrySelectNotEmptyCarSlot).
    void AssignCarToSelectedSlot(int carId, std::shared_ptr<const core::config::CarConfig> car, bool wasCarPurchased);
    // A new unlocked special slot "specialslot<count>" holding the car.
    CarSlot& CreateSpecialSlotForCar(std::shared_ptr<const core::config::CarConfig> car, bool wasCarPurchased);
    // Lends the car to the selected slot and equips it until the next TryResetTestDrive.
    // Refused (false, nothing changes) when the selected slot is missing or holds a car.
    bool TestDriveCarToSelectedSlot(int carId, std::shared_ptr<const core::config::CarConfig> car);
    // When the equipped slot is on a test drive: empties it again and equips the slot to go
    // back to. True when it reset one.
    bool TryResetTestDrive();
    void TrySelectNotEmptyCarSlot();
    void TryEquipNotEmptyCarSlot();
    bool TrySelectEquippedSlot();
    bool TrySelectPreviousSlot();

private:
    void LoadRegularSlots();
    void LoadSpecialSlots();
    void LoadEquippedSlot();
    // Reads the record over `fallback`, resolves the car and fills an empty unlocked tuning.
    std::unique_ptr<CarSlot> LoadSlot(const CarSlotRecord& fallback, const core::config::CarSlotConfig& slotConfig);
    CarSlot* RegularSlot(std::string_view id) const;
    std::string PickNotEmptySlotId() const;

    std::shared_ptr<const core::config::CarSelectionConfig> config_;
    std::shared_ptr<core::Data> data_;
    std::shared_ptr<const vehicle::VehicleCatalog> vehicles_;
    std::vector<std::unique_ptr<CarSlot>> carSlots_;
    std::vector<std::unique_ptr<CarSlot>> specialSlots_;
    std::string equippedCarSlotId_;
    std::string selectedCarSlotId_;
    std::string previousEquippedCarSlotId_;
};

}  // namespace gameplay::cars
