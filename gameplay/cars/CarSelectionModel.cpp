/*
 * Holds the garage slots in two lists and tracks the selected, equipped and previously equipped
 * slot as ids, which are resolved through GetSlotById on use. Construction loads the slots, parses
 * their tuning and only then settles the equipped slot. Later car changes put the car into the
 * slot before its index, because setting the index builds the tuning from the car's vehicle, and
 * then raise the model's events. A test drive borrows an empty slot; its reset empties that slot
 * through the same assignment path, and PickNotEmptySlotId decides what is equipped next.
 */
#include "gameplay/cars/CarSelectionModel.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <spdlog/spdlog.h>

#include "core/config/Constants.h"

namespace gameplay::cars {

using core::config::CarConfig;
using core::config::Constants;

namespace {

bool IsBlank(std::string_view id) {
    // The cast is required: std::isspace is undefined for negative char values, which non-ASCII
    // bytes can be. An empty id counts as blank too.
    return std::all_of(id.begin(), id.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

std::string SpecialSlotId(std::size_t index) { return std::string(Constants::SPECIAL_SLOT_BASE_ID) + std::to_string(index); }

}  // namespace

CarSelectionModel::CarSelectionModel(std::shared_ptr<const core::config::CarSelectionConfig> config,
                                     std::shared_ptr<core::Data> data,
                                     std::shared_ptr<const vehicle::VehicleCatalog> vehicles)
    : config_(std::move(config)), data_(std::move(data)), vehicles_(std::move(vehicles)) {
    LoadRegularSlots();
    LoadSpecialSlots();
    // Runs after both lists are loaded, when each slot has its car and its store tables; the
    // parsed states need those tables to mark items unlocked.
    for (auto& slot : carSlots_) slot->ApplyUnlockedTuning();
    for (auto& slot : specialSlots_) slot->ApplyUnlockedTuning();
    // Must come last: it looks for a slot that holds a car, in both lists. No listener can be
    // attached yet, so the events it raises during construction reach nobody.
    LoadEquippedSlot();
}

std::shared_ptr<const vehicle::ArcadeVehicleConfig> CarSelectionModel::VehicleOf(const CarConfig* car) const {
    if (!car || !vehicles_) return nullptr;
    std::shared_ptr<const vehicle::ArcadeVehicleConfig> found = vehicles_->Find(car->VehicleConfig());
    if (!found) spdlog::warn("Car slots: car {} has no vehicle \"{}\"; it has no tuning items", car->ID, car->VehicleConfig());
    return found;
}

std::unique_ptr<CarSlot> CarSelectionModel::LoadSlot(const CarSlotRecord& fallback,
                                                     const core::config::CarSlotConfig& slotConfig) {
    const std::string key = CarSlotRecord::Key(fallback.ID);
    // A missing key gives JSON null, which FromJson answers with the whole fallback, so a slot new
    // to the config starts with its default values.
    const CarSlotRecord record =
        CarSlotRecord::FromJson(data_->GetObject(key, engine::json::Json(nullptr)), fallback);
    if (record.ID != fallback.ID) spdlog::warn("Car slots: {} names slot \"{}\"; loaded as {}", key, record.ID, fallback.ID);

    // The slot keeps the id it was looked up by, not the one inside the record, so its key and its
    // id stay in step.
    auto slot = std::make_unique<CarSlot>(fallback.ID);
    // Goes before the car is resolved. LoadRecord copies the index without SetAssignedCarId, which
    // would reset the saved unlocked tuning.
    slot->LoadRecord(record);
    slot->SetConfig(slotConfig);
    const int index = record.AssignedCarId;
    const auto& cars = config_->CarConfigs;
    // The sign is tested before the cast, since -1 as size_t would become a huge index.
    if (index >= 0 && static_cast<std::size_t>(index) < cars.size()) {
        slot->SetAssignedCar(cars[static_cast<std::size_t>(index)], VehicleOf(cars[static_cast<std::size_t>(index)].get()));
    } else if (index != Constants::NULL_INDEX) {
        // Kept as saved: a later car list may hold it again. The record is not rewritten
        // until the slot itself changes.
        spdlog::warn("Car slots: {} holds car index {} of {} cars; the slot plays as empty", key, index, cars.size());
    }
    // Covers a held car saved without unlock data: the states are built from the free rows and
    // written back to the string, which ApplyUnlockedTuning parses later.
    if (slot->UnlockedTuning.empty() && slot->HasCar()) {
        slot->InitializeEmptyTuningData();
        slot->UnlockedTuning = slot->GetFullTuningData();
    }
    return slot;
}

void CarSelectionModel::LoadRegularSlots() {
    for (const core::config::CarSlotConfig& slotConfig : config_->SlotConfigs) {
        CarSlotRecord fallback;
        fallback.ID = slotConfig.SlotID;
        fallback.IsUnlocked = slotConfig.IsFree;
        carSlots_.push_back(LoadSlot(fallback, slotConfig));
    }
}

void CarSelectionModel::LoadSpecialSlots() {
    // Up to the first missing key, with no cap, so no created slot is ever left unread.
    for (std::size_t i = 0;; ++i) {
        CarSlotRecord fallback;
        fallback.ID = SpecialSlotId(i);
        fallback.IsUnlocked = true;
        // Special slot ids must therefore be numbered without gaps: with records 0, 1 and 3,
        // loading stops at 2 and record 3 is not read.
        if (!data_->HasKey(CarSlotRecord::Key(fallback.ID))) break;
        specialSlots_.push_back(LoadSlot(fallback, config_->SpecialSlotConfig));
    }
}

void CarSelectionModel::LoadEquippedSlot() {
    const std::string firstId = carSlots_.empty() ? std::string() : carSlots_.front()->ID();
    std::string id = data_->GetString(kEquippedSlotKey, firstId);
    const CarSlot* slot = GetSlotById(id);
    // A saved id that names no slot, or an empty slot, is replaced by a slot with a car if there
    // is one. When the saved slot is usable, the selection is left untouched and stays empty until
    // something selects a slot.
    if (!slot || !slot->HasCar()) {
        TrySelectNotEmptyCarSlot();
        id = selectedCarSlotId_;
    }
    EquipCarSlotWithId(id);
}

CarSlot* CarSelectionModel::RegularSlot(std::string_view id) const {
    for (const auto& slot : carSlots_) {
        if (slot->ID() == id) return slot.get();
    }
    return nullptr;
}

CarSlot* CarSelectionModel::GetSlotById(std::string_view id) const {
    if (id.empty() || IsBlank(id)) return nullptr;
    if (CarSlot* slot = RegularSlot(id)) return slot;
    for (const auto& slot : specialSlots_) {
        if (slot->ID() == id) return slot.get();
    }
    return nullptr;
}

std::shared_ptr<const CarConfig> CarSelectionModel::EquippedCar() const {
    const CarSlot* slot = EquippedCarSlot();
    return slot ? slot->AssignedCar() : nullptr;
}

std::shared_ptr<const CarConfig> CarSelectionModel::SelectedCar() const {
    const CarSlot* slot = SelectedCarSlot();
    return slot ? slot->AssignedCar() : nullptr;
}

CarSlot* CarSelectionModel::GetSlotWithCar(std::string_view carId) const {
    // Iterates over pointers to the lists, because vectors of unique_ptr cannot be copied into the
    // braced list.
    for (const auto* slots : {&specialSlots_, &carSlots_}) {
        for (const auto& slot : *slots) {
            if (slot->HasCar() && slot->AssignedCar()->ID == carId) return slot.get();
        }
    }
    return nullptr;
}

bool CarSelectionModel::CheckCarDuplicates(const CarConfig& car) const { return GetSlotWithCar(car.ID) != nullptr; }

int CarSelectionModel::GetTotalCarsCount() const {
    int count = 0;
    for (const auto* slots : {&carSlots_, &specialSlots_}) {
        count += static_cast<int>(std::count_if(slots->begin(), slots->end(), [](const auto& s) { return s->HasCar(); }));
    }
    return count;
}

int CarSelectionModel::GetPurchasedCarsCount() const {
    int count = 0;
    for (const auto* slots : {&carSlots_, &specialSlots_}) {
        count += static_cast<int>(
            std::count_if(slots->begin(), slots->end(), [](const auto& s) { return s->IsCarPurchased(); }));
    }
    return count;
}

int CarSelectionModel::GetUniqueCarCount() const {
    // The set merges slots holding the same car: two slots with car A and one with car B give 2
    // here but 3 in GetTotalCarsCount.
    std::set<std::string> ids;
    for (const auto* slots : {&carSlots_, &specialSlots_}) {
        for (const auto& slot : *slots) {
            if (slot->HasCar()) ids.insert(slot->AssignedCar()->ID);
        }
    }
    return static_cast<int>(ids.size());
}

void CarSelectionModel::SelectCarSlotWithId(const std::string& id) {
    // The id is stored even if no slot has it; SelectedCarSlot then gives null and no event is
    // raised.
    selectedCarSlotId_ = id;
    if (CarSlot* slot = GetSlotById(id)) CarSlotSelected(*slot);
}

void CarSelectionModel::EquipCarSlotWithId(const std::string& id) {
    // Remembered so that a test drive can return to it. Equipping the slot that is already
    // equipped makes both ids the same.
    previousEquippedCarSlotId_ = equippedCarSlotId_;
    equippedCarSlotId_ = id;
    if (CarSlot* slot = GetSlotById(id)) CarSlotEquipped(*slot);
}

void CarSelectionModel::UnlockSlot(CarSlot& slot) {
    slot.SetIsUnlocked(true);
    CarSlotUnlocked(slot);
}

void CarSelectionModel::UnlockSelectedSlot() {
    if (CarSlot* slot = SelectedCarSlot()) UnlockSlot(*slot);
}

void CarSelectionModel::AssignCarToSelectedSlot(int carId, std::shared_ptr<const CarConfig> car, bool wasCarPurchased) {
    CarSlot* slot = SelectedCarSlot();
    if (!slot) {
        spdlog::error("Car slots: no selected slot \"{}\" to put a car in", selectedCarSlotId_);
        return;
    }
    // Looked up before the car pointer is moved from on the next line.
    std::shared_ptr<const vehicle::ArcadeVehicleConfig> vehicle = VehicleOf(car.get());
    slot->SetAssignedCar(std::move(car), std::move(vehicle));
    // Needs the car and vehicle set above: for a real index it rebuilds the unlocked tuning from
    // the vehicle's tables. The slot's own DataUpdated fires here, before the purchased flag is
    // set; CarInSlotUpdated follows once everything is in place.
    slot->SetAssignedCarId(carId);
    slot->SetIsCarPurchased(wasCarPurchased);
    CarInSlotUpdated(*slot);
    // The selected slot is now empty. If another slot is equipped and holds a car, that one is
    // picked again; otherwise PickNotEmptySlotId goes through its fallbacks.
    if (carId == Constants::NULL_INDEX) {
        TrySelectNotEmptyCarSlot();
        EquipSelectedCarSlot();
    }
}

CarSlot& CarSelectionModel::CreateSpecialSlotForCar(std::shared_ptr<const CarConfig> car, bool wasCarPurchased) {
    // The count serves as the next number because slots are numbered from 0 without gaps and never
    // removed: with two special slots the new one gets index 2.
    auto created = std::make_unique<CarSlot>(SpecialSlotId(specialSlots_.size()));
    // Stays valid after the push_back below, since the list owns a pointer and the slot itself
    // does not move.
    CarSlot& slot = *created;
    slot.SetConfig(config_->SpecialSlotConfig);
    slot.SetIsUnlocked(true);
    // The index and the vehicle are both derived from the car pointer, so they are read before it
    // is moved into the slot.
    const int index = config_->IndexOf(car.get());
    std::shared_ptr<const vehicle::ArcadeVehicleConfig> vehicle = VehicleOf(car.get());
    slot.SetAssignedCar(std::move(car), std::move(vehicle));
    slot.SetAssignedCarId(index);
    slot.SetIsCarPurchased(wasCarPurchased);
    // Added before the events, so a handler that looks the slot up by id finds it. Creation is
    // announced before the car inside it.
    specialSlots_.push_back(std::move(created));
    CarSlotCreated(slot);
    CarInSlotUpdated(slot);
    return slot;
}

bool CarSelectionModel::TestDriveCarToSelectedSlot(int carId, std::shared_ptr<const CarConfig> car) {
    CarSlot* slot = SelectedCarSlot();
    if (!slot || slot->HasCar()) {
        // The reset empties the slot again, which would lose the car it holds.
        spdlog::warn("Car slots: test drive into slot \"{}\" refused: {}", selectedCarSlotId_,
                     slot ? "it holds a car" : "no such slot");
        return false;
    }
    // Set before the assignment, so handlers of the events it raises can already tell a lent car
    // from an owned one.
    slot->IsOnTestDrive = true;
    AssignCarToSelectedSlot(carId, std::move(car), false);
    // Makes the slot equipped until now the previous one, which the reset tries to go back to.
    EquipSelectedCarSlot();
    return true;
}

bool CarSelectionModel::TryResetTestDrive() {
    CarSlot* slot = EquippedCarSlot();
    if (!slot || !slot->IsOnTestDrive) return false;
    slot->IsOnTestDrive = false;
    // Assignment works on the selected slot, so the selection is pointed at the equipped one
    // first, whatever the player had selected. It is set directly, without CarSlotSelected,
    // because the assignment selects a slot again right away.
    selectedCarSlotId_ = equippedCarSlotId_;
    AssignCarToSelectedSlot(Constants::NULL_INDEX, nullptr, false);
    return true;
}

std::string CarSelectionModel::PickNotEmptySlotId() const {
    // After a test drive reset the equipped slot is empty, so this is passed over and the previous
    // slot is tried. If that is empty, not a regular slot or gone, the first slot with a car wins,
    // regular ones first.
    if (const CarSlot* equipped = EquippedCarSlot(); equipped && equipped->HasCar()) return equipped->ID();
    if (const CarSlot* previous = RegularSlot(previousEquippedCarSlotId_); previous && previous->HasCar()) {
        return previous->ID();
    }
    for (const auto* slots : {&carSlots_, &specialSlots_}) {
        for (const auto& slot : *slots) {
            if (slot->HasCar()) return slot->ID();
        }
    }
    // With no car anywhere, the first regular slot is returned although it is empty; the id is
    // empty only when there are no regular slots.
    return carSlots_.empty() ? std::string() : carSlots_.front()->ID();
}

void CarSelectionModel::TrySelectNotEmptyCarSlot() { SelectCarSlotWithId(PickNotEmptySlotId()); }

void CarSelectionModel::TryEquipNotEmptyCarSlot() {
    TrySelectNotEmptyCarSlot();
    EquipSelectedCarSlot();
}

bool CarSelectionModel::TrySelectEquippedSlot() {
    const CarSlot* slot = EquippedCarSlot();
    if (!slot || !slot->HasCar()) return false;
    SelectCarSlotWithId(slot->ID());
    return true;
}

bool CarSelectionModel::TrySelectPreviousSlot() {
    if (previousEquippedCarSlotId_.empty()) return false;
    // Only regular slots qualify here, so a previous special slot gives false and leaves the
    // selection as it was.
    const CarSlot* slot = RegularSlot(previousEquippedCarSlotId_);
    if (!slot || !slot->HasCar()) return false;
    SelectCarSlotWithId(slot->ID());
    return true;
}

}  // namespace gameplay::cars
