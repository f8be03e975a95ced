#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gameplay/cars/CarSelectionModel.h"
#include "gameplay/cars/CarSlotsMigration.h"
#include "tests/gameplay/cars/CarsTestData.h"

namespace gameplay::cars {
namespace {

using testing::CarsTestData;

std::string Record(int carId, const std::string& id, const std::string& unlockedTuning = "",
                   const std::string& equippedTuning = "") {
    return CarSlotRecord{carId, true, false, id, unlockedTuning, equippedTuning}.ToJson().dump();
}

struct MigrationCase {
    const char* name;
    // Old car order by index into the current list (car_a = 0, car_b = 1, car_c = 2); empty
    // for "the same as now".
    std::vector<int> oldOrder;
    std::map<std::string, std::string> strings;  // version-0 string keys
    std::map<std::string, bool> flags;           // version-0 bool keys
    int saveVersion = 0;
    bool carCIsSpecial = false;
    int regularSlots = 2;
    std::map<std::string, std::string> expectedSlots;  // "CarSlot_<id>" -> record text
};

class CarSlotsMigrationTest : public ::testing::TestWithParam<MigrationCase> {};

TEST_P(CarSlotsMigrationTest, PutsEveryOwnedCarIntoASlot) {
    const MigrationCase& c = GetParam();
    CarsTestData cars;
    cars.config->SlotConfigs.clear();
    for (int i = 0; i < c.regularSlots; ++i) cars.config->SlotConfigs.push_back({"slot_" + std::to_string(i), {}, i == 0});
    if (c.carCIsSpecial) cars.config->SpecialSlotCars = {cars.config->CarConfigs[2]};
    std::vector<std::shared_ptr<core::config::CarConfig>> oldOrder = cars.config->CarConfigs;
    if (!c.oldOrder.empty()) {
        oldOrder.clear();
        for (int i : c.oldOrder) oldOrder.push_back(cars.config->CarConfigs[static_cast<std::size_t>(i)]);
    }
    auto data = cars.NewData();
    if (c.saveVersion != 0) data->SetInt("SaveVersion", c.saveVersion);
    for (const auto& [key, value] : c.strings) data->SetString(key, value);
    for (const auto& [key, value] : c.flags) data->SetBool(key, value);

    CarSlotsMigration::MigrateCarOrder(*data, *cars.config, oldOrder);
    CarSlotsMigration::MigrateCarsToCarSlots(*data, *cars.config);

    EXPECT_EQ(data->GetInt("SaveVersion"), c.saveVersion != 0 ? c.saveVersion : 1);
    std::map<std::string, std::string> slots;
    for (const std::string id : {"slot_0", "slot_1", "slot_2", "specialslot0", "specialslot1", "specialslot2"}) {
        if (data->HasKey("CarSlot_" + id)) slots["CarSlot_" + id] = data->GetString("CarSlot_" + id);
    }
    EXPECT_EQ(slots, c.expectedSlots);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(data->HasKey("UnlockedCar_" + std::to_string(i)));
        EXPECT_FALSE(data->HasKey("CarTuning_" + std::to_string(i)));
    }

    // The slots load with the same cars, and a second start changes nothing.
    CarSelectionModel model(cars.config, data, cars.vehicles);
    EXPECT_EQ(model.GetTotalCarsCount(), static_cast<int>(c.expectedSlots.size()));
    CarSlotsMigration::MigrateCarOrder(*data, *cars.config, oldOrder);
    CarSlotsMigration::MigrateCarsToCarSlots(*data, *cars.config);
    for (const auto& [key, text] : c.expectedSlots) EXPECT_EQ(data->GetString(key), text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarSlotsMigrationTest,
    ::testing::Values(
        // Fresh install: only the free car gets a slot.
        MigrationCase{"FreshInstall", {}, {}, {}, 0, false, 2, {{"CarSlot_slot_0", Record(0, "slot_0")}}},
        // Version 0 with another car order: old car 0 is car_c, old 2 is car_b. Each moved car
        // keeps its own tuning strings.
        MigrationCase{"VersionZeroReordered",
                      {2, 0, 1},
                      {{"CarTuning_0", "tuneC"}, {"UnlockedTuningTables_0", "Wheel2__13"}, {"CarTuning_2", "tuneB"}},
                      {{"UnlockedCar_0", true}, {"UnlockedCar_1", false}, {"UnlockedCar_2", true}},
                      0,
                      false,
                      3,
                      {{"CarSlot_slot_0", Record(0, "slot_0")},
                       {"CarSlot_slot_1", Record(1, "slot_1", "", "tuneB")},
                       {"CarSlot_slot_2", Record(2, "slot_2", "Wheel2__13", "tuneC")}}},
        // More owned regular cars than regular slots: the surplus goes to special slots.
        MigrationCase{"MoreCarsThanSlots",
                      {},
                      {{"CarTuning_2", "tuneC"}},
                      {{"UnlockedCar_1", true}, {"UnlockedCar_2", true}},
                      0,
                      false,
                      1,
                      {{"CarSlot_slot_0", Record(0, "slot_0")},
                       {"CarSlot_specialslot0", Record(1, "specialslot0")},
                       {"CarSlot_specialslot1", Record(2, "specialslot1", "", "tuneC")}}},
        // A special-slot car goes to specialslot0; a car whose key is missing gets nothing.
        MigrationCase{"SpecialSlotCar",
                      {},
                      {},
                      {{"UnlockedCar_2", true}},
                      1,
                      true,
                      2,
                      {{"CarSlot_specialslot0", Record(2, "specialslot0")}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay::cars
