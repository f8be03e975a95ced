#pragma once

#include <memory>
#include <string>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "gameplay/bots/BotSteering.h"
#include "gameplay/bots/FlipRecovery.h"
#include "vehicle/car/DriveTest.h"

namespace gameplay::bots::testing {

// A library car on a test ground driven by a bot steering, one frame per 0.02 s physics
// step, the way a bot copies its input model into its car: a value the steering leaves
// out keeps its last one. The flip check runs each frame too.
class BotDrive {
public:
    static constexpr float kStep = 0.02f;

    explicit BotDrive(vehicle::DriveTestLevel level, const std::string& car = "vehicle_starter")
        : test_(std::move(level), vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/" +
                                                                        car + ".json")) {}

    // The navmesh of the level's static boxes.
    engine::nav::NavMesh BakeLevel() const {
        engine::nav::NavGeometry geometry;
        for (const vehicle::LevelBox& box : test_.Level().Boxes) {
            if (box.IsStatic) geometry.AddBox(box.Position, box.HalfExtents * 2.0f, box.Rotation);
        }
        return engine::nav::NavMesh::Bake(geometry);
    }

    void Frame(BotSteering& steering) {
        const BotSteeringOutput output = steering.Tick(CarStateOf(Car()), kStep);
        if (output.Steer) input_.Steer = *output.Steer;
        if (output.Throttle) input_.Throttle = *output.Throttle;
        minThrottle_ = std::min(minThrottle_, input_.Throttle);
        const engine::Quat rotation = Car().World().Rotation(Car().Body());
        const FlipRecovery::Kick kick = flip_.Update(Car().Velocity().Total, rotation * engine::Vec3::Up(),
                                                     rotation * engine::Vec3::Forward(), kStep, flipConfig_);
        if (kick.Flip) {
            ++flips_;
            Car().World().AddForce(Car().Body(), kick.Impulse, engine::physics::ForceMode::Impulse);
            Car().World().AddRelativeTorque(Car().Body(), kick.LocalTorque, engine::physics::ForceMode::Impulse);
        }
        test_.SetInput(input_);
        test_.FixedStep();
    }
    // Frames until `done` holds, at most `limit`; the count, or -1.
    template <typename Done>
    int FramesUntil(BotSteering& steering, Done done, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame(steering);
            if (done()) return frame;
        }
        return -1;
    }

    vehicle::ArcadeVehicle& Car() { return test_.Car().Car(); }
    engine::Vec3 Position() { return Car().World().Position(Car().Body()); }
    const vehicle::VehicleInput& Input() const { return input_; }
    float MinThrottle() const { return minThrottle_; }
    int Flips() const { return flips_; }
    vehicle::DriveTest& Test() { return test_; }
    void SetFlipConfig(const FlipOverConfig& config) { flipConfig_ = config; }

private:
    vehicle::DriveTest test_;
    vehicle::VehicleInput input_;
    FlipRecovery flip_;
    FlipOverConfig flipConfig_;
    float minThrottle_ = 0.0f;
    int flips_ = 0;
};

}  // namespace gameplay::bots::testing
