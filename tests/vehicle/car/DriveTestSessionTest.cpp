/*
 * Drives whole sessions without a window: a car is created by id, gets an input and then a fixed
 * step, and its pose is read back through the session. The tests cover a jump over the level's
 * ramp, equipped tuning, and a renderer that must clean up after itself. Two further tests
 * exercise the teleport's delay and the tiling of very large grounds directly.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/RenderWorld.h"
#include "vehicle/car/DriveTest.h"
#include "vehicle/car/VehicleConfigError.h"
#include "vehicle/car/VehicleTeleport.h"

namespace vehicle {
namespace {

DriveTestOptions Options(const std::string& car) {
    DriveTestOptions options;
    options.AssetsDir = CP_ASSETS_DIR;
    options.CarId = car;
    return options;
}

class DriveTestLevelCars : public ::testing::TestWithParam<const char*> {};

// The ramp of the drive-test level sits 40 m ahead of the spawn point.
TEST_P(DriveTestLevelCars, JumpsTheRampAndLandsOnItsWheels) {
    auto session = DriveTest::Create(Options(GetParam()));
    bool airborne = false;
    // The y of the up vector is 1 when the car stands level and falls as it tilts, so starting at
    // 1 lets the minimum record the worst tilt.
    float lowestUp = 1.0f;
    for (int i = 0; i < 8 * 50; ++i) {
        // The throttle is released past z = 70, so the car coasts after the jump instead of
        // driving on at full power. The input is set before the step that uses it.
        const bool pastTheRamp = session->Car().Car().Pose().Position.z > 70.0f;
        session->SetInput({0.0f, pastTheRamp ? 0.0f : 1.0f, false});
        session->FixedStep();
        // Latches: a single step off the ground is enough, and later landings do not clear it.
        airborne |= !session->Car().Car().IsGrounded();
        lowestUp = std::min(lowestUp, session->Car().Car().Pose().Up.y);
    }
    // Gives the car time to settle without input, since the final check on its tilt is much
    // stricter than the one during the jump.
    for (int i = 0; i < 3 * 50; ++i) {
        session->SetInput({});
        session->FixedStep();
    }
    EXPECT_TRUE(airborne);
    EXPECT_GT(session->Car().Car().Pose().Position.z, 50.0f);
    EXPECT_GT(session->Car().Car().Pose().Up.y, 0.95f);
    // 0.5 is the cosine of 60 degrees, so the car may never lean further than that, while the 0.95
    // above allows about 18 degrees at rest.
    EXPECT_GT(lowestUp, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cars, DriveTestLevelCars,
                         ::testing::Values("vehicle_starter", "vehicle_runner", "vehicle_brute", "vehicle_rocket",
                                           "vehicle_tank", "vehicle_buggy"));

TEST(DriveTestSession, AnUnknownCarIsANamedError) {
    try {
        DriveTest::Create(Options("vehicle_nonexistent"));
        FAIL();
    } catch (const VehicleConfigError& error) {
        EXPECT_EQ(error.Car(), "vehicle_nonexistent");
    }
}

TEST(DriveTestSession, AppliesAnEquippedTuningString) {
    DriveTestOptions options = Options("vehicle_starter");
    options.EquippedTuning = "1|6UqMX1jF|0|0.9";
    auto session = DriveTest::Create(options);
    // The expected 0.9 differs from the starter's stock front rest length of 0.76, so the check
    // fails if the tuning is ignored.
    EXPECT_FLOAT_EQ(session->Car().Car().FrontWheels()[0].RestLength(), 0.9f);
}

TEST(DriveTestSession, TheRendererFollowsTheCarAndItsSkidMarks) {
    engine::render::RenderWorld renderWorld;
    const std::size_t before = renderWorld.ObjectCount();
    {
        // The inner scope ends the session while the render world still exists. Only then can the
        // last check show that the session removed every object it had added, skid marks included.
        auto session = DriveTest::Create(Options("vehicle_starter"));
        session->AttachRenderer(renderWorld);
        EXPECT_GT(renderWorld.ObjectCount(), before + 10);
        for (int i = 0; i < 150; ++i) {
            session->SetInput({0.0f, 1.0f, false});
            session->FixedStep();
            session->Frame(0.02f);
        }
        const engine::Vec3 car = session->Car().Car().Pose().Position;
        const engine::Vec3 camera = renderWorld.MainCamera().position;
        EXPECT_LT(camera.z, car.z);  // behind
        EXPECT_GT(camera.y, car.y + 1.0f);
        EXPECT_LT(engine::Distance(camera, car), 15.0f);
    }
    EXPECT_EQ(renderWorld.ObjectCount(), before);
}

// The trigger takes the height and depth of the destination but keeps the car's own x, which is
// why the -50 never shows up.
TEST(VehicleTeleport, MovesOnlyTheFirstCarWithinTheDelayAndKeepsItsSpeedAndX) {
    DriveTest first(DriveTestLevel::FlatPlane(), VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json"));
    ArcadeVehicle& car = first.Car().Car();
    auto& world = car.World();
    car.Warp({3.0f, 0.1f, 0.0f}, true);
    world.SetLinearVelocity(car.Body(), {0.0f, 0.0f, 12.0f});
    VehicleTeleport teleport({-50.0f, 5.0f, 80.0f}, 2.0f);
    EXPECT_TRUE(teleport.OnVehicleEntered(car, world.Position(car.Body()), 10.0f));
    EXPECT_FLOAT_EQ(world.Position(car.Body()).x, 3.0f);
    EXPECT_FLOAT_EQ(world.Position(car.Body()).y, 5.0f);
    EXPECT_FLOAT_EQ(world.Position(car.Body()).z, 80.0f);
    EXPECT_FLOAT_EQ(world.LinearVelocity(car.Body()).z, 12.0f);
    // With a delay of 2 and a first entry at 10, an entry at 11.9 is refused and moves nothing,
    // while one at exactly 12 counts as a new first car.
    EXPECT_FALSE(teleport.OnVehicleEntered(car, {7.0f, 0.0f, 0.0f}, 11.9f));
    EXPECT_FLOAT_EQ(world.Position(car.Body()).z, 80.0f);
    EXPECT_TRUE(teleport.OnVehicleEntered(car, {7.0f, 0.0f, 0.0f}, 12.0f));
    EXPECT_FLOAT_EQ(world.Position(car.Body()).x, 7.0f);
}

TEST(DriveTestLevel, AHugeGroundIsTiledWithinABoundAndAnInfiniteOneIsRefused) {
    const DriveTestLevel huge = DriveTestLevel::FlatPlane(1e12f);
    ASSERT_FALSE(huge.Boxes.empty());
    // However large the plane, it may use at most 64 × 64 = 4096 boxes, so the tiles must grow
    // with the ground.
    EXPECT_LE(huge.Boxes.size(), 64u * 64u);
    // The first tile's outer edge must still lie at the plane's border, so the bound on tiles is
    // not met by shrinking the ground.
    EXPECT_FLOAT_EQ(huge.Boxes.front().Position.x - huge.Boxes.front().HalfExtents.x, -1e12f);
    // 1e39 is finite as a double but too large for a float, so it has to be refused before tiling
    // starts.
    EXPECT_THROW(DriveTestLevel::FromJson(nlohmann::json::parse(R"({"Ground": {"HalfSize": 1e39}})"), "level"),
                 std::runtime_error);
}

}  // namespace
}  // namespace vehicle
