/*
 * Builds a small, complete set of cars, currencies and vehicle tables in memory for the car tests,
 * without any asset files. The constructor links each car to its vehicle by id, and each vehicle
 * gets its part tables together with the store tables that price them. Objects are held by shared
 * pointers, so a change made through one holder is seen by all others, and a test that needs a
 * different list copies it first. NewData() supplies the save store separately, which lets one set
 * of cars be used with several saves.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/config/CarSelectionConfig.h"
#include "core/config/CurrencyConfigList.h"
#include "vehicle/car/VehicleConfigLoader.h"
#include "vehicle/tables/ClaimableItemTuningConfig.h"
#include "vehicle/tables/Database.h"

namespace gameplay::cars::testing {

// The result of TryParse is not looked at, so callers must pass well-formed ids. The ids used here
// have eight characters as long as the number in them has one digit, such as "Wheel0__" and
// "WStore0_".
inline vehicle::tables::TableId Id(std::string_view text) {
    vehicle::tables::TableId id;
    vehicle::tables::TableId::TryParse(text, id);
    return id;
}

// The price side of one tuning item; its position in the list ties it to the part row with the
// same index and to the same bit of the unlock mask.
struct StoreRow {
    bool free;
    float price;
};

// Three cars: car_a (free), car_b, car_c. Each has a wheel table "Wheel<n>__" of four rows
// (rows 0 and 2 free, rows 1 and 3 at 200 and 300 soft) and a spoiler table "Spoil<n>__" of
// two rows (row 0 free, row 1 at 100 soft). Two regular slots: slot_0 free, slot_1 locked.
struct CarsTestData {
    // The members below have their initial values before this body runs, so the lists can be
    // filled directly.
    CarsTestData() {
        // This one object is used in the currency list, the selling price and the tuning currency,
        // so tests can compare currencies by pointer.
        soft = std::make_shared<core::config::CurrencyConfig>(
            core::config::CurrencyConfig{core::config::CurrencyType::SoftCurrency, "", "soft"});
        currencies->Currencies.push_back(soft);
        currencies->Currencies.push_back(std::make_shared<core::config::CurrencyConfig>(
            core::config::CurrencyConfig{core::config::CurrencyType::HardCurrency, "", "gems"}));
        config->SlotConfigs = {{"slot_0", {}, true}, {"slot_1", {}, false}};
        // The id is only a prefix: the slot number is appended to it, as in "specialslot0".
        config->SpecialSlotConfig = {"specialslot", {}, true};
        const char* ids[] = {"car_a", "car_b", "car_c"};
        for (int i = 0; i < 3; ++i) {
            auto car = std::make_shared<core::config::CarConfig>();
            car->ID = ids[i];
            // Must equal the id given to MakeVehicle below, because the car refers to its vehicle
            // by this text only.
            car->VehicleConfigId = std::string("vehicle_") + ids[i];
            car->IsFree = i == 0;
            car->SellingPrice = {core::config::PriceConfig(soft, 1000.0f)};
            car->TuningSellCurrency = soft;
            // Tuning sells at half its store price, so items worth 500 add 250 to the 1000 for the
            // car.
            car->TuningSellPriceMultiplier = 0.5f;
            config->CarConfigs.push_back(car);
            vehicles->Add(MakeVehicle(car->VehicleConfigId, i));
        }
    }

    static std::string WheelId(int n) { return "Wheel" + std::to_string(n) + "__"; }
    static std::string SpoilerId(int n) { return "Spoil" + std::to_string(n) + "__"; }

    // Puts a part table and its store table into one new database of the vehicle. Both lists must
    // have the same length and order, since row i of the store describes row i of the parts. The
    // returned table is the same object that the database holds.
    template <typename TableT, typename RowT>
    static std::shared_ptr<TableT> AddTable(vehicle::ArcadeVehicleConfig& vehicle, const std::string& id,
                                            const std::string& storeId, std::vector<std::shared_ptr<RowT>> rows,
                                            const std::vector<StoreRow>& store) {
        auto database = std::make_shared<vehicle::tables::Database>();
        // The rows are moved out here, so the part list must not be used after this line.
        auto table = std::make_shared<TableT>(Id(id), std::move(rows));
        std::vector<std::shared_ptr<vehicle::tables::ClaimableItemTuningConfig>> storeRows;
        for (const StoreRow& row : store) {
            storeRows.push_back(std::make_shared<vehicle::tables::ClaimableItemTuningConfig>(
                vehicle::tables::ClaimableItemTuningConfig{row.free, row.price, "SoftCurrency"}));
        }
        database->AddTable(table);
        database->AddTable(std::make_shared<vehicle::tables::ClaimableItemTuningTable>(Id(storeId), std::move(storeRows)));
        vehicle.Databases.push_back(database);
        return table;
    }

    static std::shared_ptr<vehicle::ArcadeVehicleConfig> MakeVehicle(const std::string& id, int n) {
        auto vehicle = std::make_shared<vehicle::ArcadeVehicleConfig>();
        vehicle->Id = id;
        std::vector<std::shared_ptr<vehicle::WheelModificationConfig>> wheels;
        for (int i = 0; i < 4; ++i) wheels.push_back(std::make_shared<vehicle::WheelModificationConfig>(vehicle::WheelVisual{}));
        vehicle->Wheel = AddTable<vehicle::WheelTable>(*vehicle, WheelId(n), "WStore" + std::to_string(n) + "_",
                                                       std::move(wheels), {{true, 0}, {false, 200}, {true, 0}, {false, 300}});
        std::vector<std::shared_ptr<vehicle::VisualModificationConfig>> spoilers;
        for (int i = 0; i < 2; ++i) {
            vehicle::Visual visual;
            // The type is what the slot later reports for this group of visual items.
            visual.Type = "spoiler";
            spoilers.push_back(std::make_shared<vehicle::VisualModificationConfig>(visual));
        }
        vehicle->Visuals.push_back(AddTable<vehicle::VisualTable>(*vehicle, SpoilerId(n), "SStore" + std::to_string(n) + "_",
                                                                  std::move(spoilers), {{true, 0}, {false, 100}}));
        return vehicle;
    }

    // Each call opens a store of its own. To imitate a restart, a test has to keep the returned
    // object and build a second model on it.
    std::shared_ptr<core::Data> NewData() const {
        return std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory());
    }

    std::shared_ptr<const core::config::CurrencyConfig> soft;
    std::shared_ptr<core::config::CurrencyConfigList> currencies = std::make_shared<core::config::CurrencyConfigList>();
    std::shared_ptr<core::config::CarSelectionConfig> config = std::make_shared<core::config::CarSelectionConfig>();
    std::shared_ptr<vehicle::VehicleCatalog> vehicles = std::make_shared<vehicle::VehicleCatalog>();
};

}  // namespace gameplay::cars::testing
