/*
 * Keeps a slot's car, its tuning strings and the tables derived from them in step. SetAssignedCar
 * fills the store tables, after which either SetAssignedCarId starts fresh unlock states or, for a
 * loaded slot, ApplyUnlockedTuning parses the saved string into states and item flags. The setters
 * of saved values raise DataUpdated after the change, while loading and SetAssignedCar stay
 * silent.
 */
#include "gameplay/cars/CarSlot.h"

#include <algorithm>

#include "vehicle/tables/UnlockedTuning.h"

namespace gameplay::cars {

using vehicle::tables::TableState64;

CarSlot::CarSlot(std::string id) : id_(std::move(id)) {}

void CarSlot::SetAssignedCar(std::shared_ptr<const core::config::CarConfig> car,
                             std::shared_ptr<const vehicle::ArcadeVehicleConfig> vehicle) {
    // Cleared first, so assigning over a held car never leaves the old car's items behind.
    WheelsStoreData = StoreItemDataTable();
    VisualTuningsStoreData.clear();
    assignedCar_ = std::move(car);
    // A vehicle is kept only together with a car, so emptying the slot drops it even if the caller
    // passes one.
    vehicle_ = assignedCar_ ? std::move(vehicle) : nullptr;
    if (!vehicle_) return;
    if (vehicle_->Wheel) WheelsStoreData = StoreItemDataTable(*vehicle_->Wheel);
    for (const auto& visual : vehicle_->Visuals) {
        if (visual) VisualTuningsStoreData.emplace_back(*visual);
    }
}

void CarSlot::SetAssignedCarId(int carIndex) {
    assignedCarId_ = carIndex;
    if (carIndex == core::config::Constants::NULL_INDEX) {
        UnlockedTuning.clear();
        EquippedTuning.clear();
        UnlockedTuningTables.clear();
    } else {
        // A new car starts from its own free rows, not from another car's states.
        UnlockedTuningTables.clear();
        // Uses the tables of the vehicle currently set, so SetAssignedCar must have run for the
        // new car. Without a vehicle there are no tables and no states are added.
        InitializeEmptyTuningData();
        UnlockedTuning = GetFullTuningData();
    }
    DataUpdated(*this);
}

void CarSlot::SetIsUnlocked(bool unlocked) {
    isUnlocked_ = unlocked;
    DataUpdated(*this);
}

void CarSlot::SetIsCarPurchased(bool purchased) {
    isCarPurchased_ = purchased;
    DataUpdated(*this);
}

std::vector<std::shared_ptr<vehicle::tables::Table>> CarSlot::TuningTables() const {
    if (!assignedCar_ || !vehicle_) return {};
    return vehicle_->UnlockableTables();
}

void CarSlot::InitializeEmptyTuningData() {
    // Replaces the state of each of the car's tables but leaves states of other tables in place; a
    // caller wanting a clean start clears the list first.
    for (const auto& table : TuningTables()) UpdateUnlockedTuning(vehicle::tables::UnlockedTuning::FreshState(*table));
}

std::string CarSlot::GetFullTuningData() const { return vehicle::tables::UnlockedTuning::Write(UnlockedTuningTables); }

void CarSlot::UpdateUnlockedTuning(const TableState64& state) {
    auto it = std::find_if(UnlockedTuningTables.begin(), UnlockedTuningTables.end(),
                           [&](const TableState64& s) { return s.Id() == state.Id(); });
    // Replacing in place keeps one state per table and the order in which GetFullTuningData writes
    // them. The UnlockedTuning string is not touched here.
    if (it != UnlockedTuningTables.end()) {
        *it = state;
    } else {
        UnlockedTuningTables.push_back(state);
    }
}

const TableState64* CarSlot::FindUnlockedTuning(const vehicle::tables::TableId& id) const {
    auto it = std::find_if(UnlockedTuningTables.begin(), UnlockedTuningTables.end(),
                           [&](const TableState64& s) { return s.Id() == id; });
    // Points into the vector, so it must not be kept across a call that adds or clears states.
    return it != UnlockedTuningTables.end() ? &*it : nullptr;
}

void CarSlot::ApplyUnlockedTuning() {
    if (!assignedCar_) return;
    const std::vector<std::shared_ptr<vehicle::tables::Table>> tables = TuningTables();
    // The qualified name is needed because the member string UnlockedTuning hides the class of the
    // same name.
    UnlockedTuningTables = vehicle::tables::UnlockedTuning::Read(UnlockedTuning, tables);
    for (const TableState64& state : UnlockedTuningTables) {
        if (state.Id() == WheelsStoreData.TableId) {
            // The wheel table is separate from the visual ones, so a match here needs no search
            // through them.
            WheelsStoreData.ApplyState(state);
            continue;
        }
        // Matched by table id: two body-part tables of one visual type keep their own items.
        for (VisualTuningStoreItemDataTable& visual : VisualTuningsStoreData) {
            if (visual.TableId == state.Id()) visual.ApplyState(state);
        }
    }
}

core::config::PriceConfig CarSlot::GetSellPrice() const {
    if (!assignedCar_) return core::config::PriceConfig(nullptr, 0.0f);
    const core::config::CarConfig& car = *assignedCar_;
    core::config::PriceConfig price;
    // Without a selling price the sum starts from the default price. A first price of 1000 and two
    // items selling back for 50 and 30 give 1080, in the currency of that first price.
    if (!car.SellingPrice.empty()) price = car.SellingPrice.front();
    const core::config::CurrencyConfig* currency = car.TuningSellCurrency.get();
    const float multiplier = car.TuningSellPriceMultiplier;
    for (const StoreItemData& item : WheelsStoreData.TuningItems) price.Price += item.GetSellPrice(currency, multiplier);
    for (const VisualTuningStoreItemDataTable& visual : VisualTuningsStoreData) {
        for (const StoreItemData& item : visual.TuningItems) price.Price += item.GetSellPrice(currency, multiplier);
    }
    return price;
}

CarSlotRecord CarSlot::ToRecord() const {
    // Positional: the order must match the member order of CarSlotRecord. Swapping the two flags
    // or two of the strings would still compile and save wrong data.
    return CarSlotRecord{assignedCarId_, isUnlocked_, isCarPurchased_, id_, UnlockedTuning, EquippedTuning};
}

void CarSlot::LoadRecord(const CarSlotRecord& record) {
    // Assigned directly, not through the setters: SetAssignedCarId would overwrite the tuning, and
    // each setter would raise DataUpdated as if the player had changed something. The record's ID
    // is ignored, as the slot got its own at construction.
    assignedCarId_ = record.AssignedCarId;
    isUnlocked_ = record.IsUnlocked;
    isCarPurchased_ = record.IsCarPurchased;
    UnlockedTuning = record.UnlockedTuning;
    EquippedTuning = record.EquippedTuning;
}

}  // namespace gameplay::cars
