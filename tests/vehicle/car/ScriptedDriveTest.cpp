#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "vehicle/car/DriveTest.h"

namespace vehicle {
namespace {

using engine::Quat;
using engine::Vec3;

std::shared_ptr<const ArcadeVehicleConfig> LoadCar(const std::string& id) {
    return VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/" + id + ".json");
}

struct ScriptedRun {
    explicit ScriptedRun(const std::string& id) : test(DriveTest(DriveTestLevel::FlatPlane(), LoadCar(id))) {}
    void Steps(int count, VehicleInput input) {
        for (int i = 0; i < count; ++i) {
            test.SetInput(input);
            test.FixedStep();
        }
    }
    ArcadeVehicle& Car() { return test.Car().Car(); }
    float Speed() { return Car().World().LinearVelocity(Car().Body()).Length(); }
    DriveTest test;
};

TEST(ScriptedDrive, Probe) {
    for (const char* id : {"vehicle_starter", "vehicle_runner", "vehicle_brute", "vehicle_rocket", "vehicle_tank", "vehicle_buggy"}) {
        ScriptedRun run(id);
        run.Steps(150, {});
        const float restY = run.Car().Pose().Position.y;
        run.Steps(250, {0.0f, 1.0f, false});
        const float speed5 = run.Speed();
        const Vec3 p0 = run.Car().Pose().Position;
        run.Steps(100, {1.0f, 1.0f, false});
        const Vec3 p1 = run.Car().Pose().Position;
        const Vec3 up = run.Car().Pose().Up;
        std::printf("%s rest y %.3f speed5 %.2f gear %s rpm %.0f turn dx %.2f up.y %.2f\n", id, restY, speed5,
                    run.Car().Transmission().CurrentGearName().c_str(), run.Car().Engine().Rpm(), p1.x - p0.x, up.y);
    }
}

}  // namespace
}  // namespace vehicle
