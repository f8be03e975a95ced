/*
 * Checks which vehicle configs the loader, the catalogue and the builder accept. Most cases start
 * from the shipped starter car, spoil one thing in its json and expect a VehicleConfigError that
 * carries the car's id and the path of the field. The remaining tests load the shipped folder and
 * build what it holds, mix good and bad files in a scratch folder, and hand the builder a config
 * that never went through the loader.
 */
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace vehicle {
namespace {

using nlohmann::json;

json Starter() {
    std::ifstream in(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json");
    return json::parse(in);
}

// Describes one way to spoil the starter: breakIt edits the json in place. The name becomes the
// gtest case name, so it may hold only letters and digits.
struct BrokenCar {
    std::string name;
    std::function<void(json&)> breakIt;
    std::string field;  // part of the error's field
};

class RefusedCar : public ::testing::TestWithParam<BrokenCar> {};

TEST_P(RefusedCar, IsRejectedWithTheCarAndTheField) {
    json car = Starter();
    GetParam().breakIt(car);
    try {
        // The json goes straight to the loader without a file, so the id in the expected error can
        // come only from the json itself.
        VehicleConfigLoader::FromJson(car);
        // FAIL records the failure and returns from the test, so a wrongly accepted car never
        // reaches the checks in the handler.
        FAIL() << "accepted " << GetParam().name;
    } catch (const VehicleConfigError& error) {
        EXPECT_EQ(error.Car(), "vehicle_starter");
        EXPECT_NE(error.Field().find(GetParam().field), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("vehicle_starter"), std::string::npos);
    }
}

// Makes rows that are valid in themselves, so that with 65 of them the length of the table is the
// only thing to refuse.
json Rows(int count) {
    json rows = json::array();
    for (int i = 0; i < count; ++i) rows.push_back({{"Type", "spoiler"}, {"Mesh", "box"}, {"Material", "body"}});
    return rows;
}

// A case must trip only the rule it names. EmptyTable empties Store along with Rows, and
// TableOf65Rows drops Store, because a Store of another length than its table is an error of its
// own. The value 1e39 is a valid double, so it parses, but it lies beyond the largest float, about
// 3.4e38, and must be refused rather than become infinite.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCar,
    ::testing::Values(
        BrokenCar{"ZeroMaxSpeed", [](json& c) { c["Tables"]["Acceleration"]["Rows"][1]["MaxSpeed"] = 0; },
                  "Tables.Acceleration.Rows[1].MaxSpeed"},
        BrokenCar{"WheelOnCentreOfMass", [](json& c) { c["Template"]["RearWheels"][0] = {0, 0, 0}; },
                  "Template.RearWheels[0]"},
        BrokenCar{"EmptyGearTable", [](json& c) { c["Transmission"]["Gears"] = json::array(); }, "Transmission.Gears"},
        BrokenCar{"MissingTable", [](json& c) { c["Tables"].erase("GlassColor"); }, "Tables.GlassColor"},
        BrokenCar{"EmptyTable", [](json& c) { c["Tables"]["Brake"]["Rows"] = json::array(); c["Tables"]["Brake"]["Store"] = json::array(); },
                  "Tables.Brake.Rows"},
        BrokenCar{"MoreWheelsThanViews", [](json& c) { c["Template"]["WheelViews"] = 3; }, "Template.WheelViews"},
        BrokenCar{"NegativeWheelViews", [](json& c) { c["Template"]["WheelViews"] = -1; }, "Template.WheelViews"},
        BrokenCar{"NegativeWheelViewsWithoutHubs", [](json& c) { c["Template"]["WheelViews"] = -1; c["Template"].erase("WheelHubs"); },
                  "Template.WheelViews"},
        BrokenCar{"ConstantHubWithoutRadius",
                  [](json& c) { c["Template"]["WheelHubs"][1] = {{"Type", "wheel"}, {"IsConstant", true}, {"ConstantRadius", 0}}; },
                  "Template.WheelHubs[1].ConstantRadius"},
        BrokenCar{"GunPitchLimitsCrossed",
                  [](json& c) { c["Template"]["Tank"] = {{"MinVerticalRotation", 10}, {"MaxVerticalRotation", -10}}; },
                  "Template.Tank.MinVerticalRotation"},
        BrokenCar{"CurveKeyBeyondFloat", [](json& c) { c["Drag"]["WheelDrag"]["Keys"][1] = {0.5, 1e39}; },
                  "Drag.WheelDrag.Keys[1]"},
        BrokenCar{"CurveEndBeyondFloat", [](json& c) { c["Handling"]["MaxSteerAngle"]["EaseInOut"] = {35, -1e39}; },
                  "Handling.MaxSteerAngle.EaseInOut"},
        BrokenCar{"ConstantCurveBeyondFloat", [](json& c) { c["Handling"]["SlipRotationVelocity"] = 1e39; },
                  "Handling.SlipRotationVelocity"},
        BrokenCar{"PaintBeyondFloat", [](json& c) { c["Tables"]["BodyColor"]["Rows"][2]["Color"] = {1e39, 0, 0, 1}; },
                  "Tables.BodyColor.Rows[2].Color"},
        BrokenCar{"MoreWheelsThanHubs", [](json& c) { c["Template"]["WheelHubs"].erase(0); }, "Template.WheelHubs"},
        BrokenCar{"TableOf65Rows", [](json& c) { c["Tables"]["Visuals"][0]["Rows"] = Rows(65); c["Tables"]["Visuals"][0].erase("Store"); },
                  "Tables.Visuals[0].Rows"},
        BrokenCar{"DuplicateTableId", [](json& c) { c["Tables"]["Brake"]["Id"] = c["Tables"]["Acceleration"]["Id"]; }, "Tables"},
        BrokenCar{"InvalidTableId", [](json& c) { c["Tables"]["Wheel"]["Id"] = "short"; }, "Tables.Wheel.Id"},
        BrokenCar{"NoMass", [](json& c) { c["Mass"] = 0; }, "Mass"},
        BrokenCar{"StoreOfOtherLength", [](json& c) { c["Tables"]["Wheel"]["Store"].erase(0); }, "Tables.Wheel.Store"}),
    [](const auto& info) { return info.param.name; });

TEST(VehicleConfig, EveryShippedCarLoadsAndBuilds) {
    const VehicleCatalog catalog = VehicleCatalog::LoadDirectory(std::string(CP_ASSETS_DIR) + "/vehicles");
    EXPECT_TRUE(catalog.Errors().empty());
    // Guards against a wrong or empty folder, where the loop below would check nothing and still
    // pass.
    ASSERT_GE(catalog.Ids().size(), 6u);
    engine::physics::PhysicsWorld world;
    for (const std::string& id : catalog.Ids()) {
        // The car is destroyed at the end of each pass, so the cars are built one after another in
        // the same world without standing in each other.
        auto car = ArcadeVehicleBuilder(catalog.Find(id), world).Build();
        EXPECT_GT(car->Car().Mass(), 500.0f) << id;
        EXPECT_EQ(car->Car().AllWheels().size(), car->View().WheelViews().size()) << id;
    }
}

// One bad file must not take the others with it: the good car stays available while both the
// invalid config and the text that is not json are reported.
TEST(VehicleConfig, ABrokenFileIsLeftOutOfTheCatalog) {
    const std::string folder = std::string(CP_TEST_BINARY_DIR) + "/broken_cars";
    std::filesystem::create_directories(folder);
    json good = Starter();
    // Outside the assets folder the car's model cannot be found: draw it from primitives.
    good["Template"].erase("Model");
    std::ofstream(folder + "/good.json") << good.dump();
    json bad = Starter();
    // Cars are looked up by the Id inside the file, not by file name: good.json is found as
    // vehicle_starter. The bad car needs an id of its own, or its absence could not be told from
    // the good car's presence.
    bad["Id"] = "vehicle_bad";
    bad["Transmission"]["Gears"] = json::array();
    std::ofstream(folder + "/bad.json") << bad.dump();
    std::ofstream(folder + "/garbage.json") << "{not json";
    const VehicleCatalog catalog = VehicleCatalog::LoadDirectory(folder);
    EXPECT_NE(catalog.Find("vehicle_starter"), nullptr);
    EXPECT_EQ(catalog.Find("vehicle_bad"), nullptr);
    // One error for the car without gears and one for the garbage file.
    EXPECT_EQ(catalog.Errors().size(), 2u);
}

TEST(VehicleConfig, ACodeMadeConfigWithoutTablesIsRefusedByTheBuilder) {
    auto config = std::make_shared<ArcadeVehicleConfig>();
    config->Id = "bare";
    engine::physics::PhysicsWorld world;
    EXPECT_THROW(ArcadeVehicleBuilder(config, world).Build(), VehicleConfigError);
    // The refusal must leave no trace: a builder that made the body before checking the config
    // would leave it behind in the world.
    EXPECT_EQ(world.BodyCount(), 0u);
}

}  // namespace
}  // namespace vehicle
