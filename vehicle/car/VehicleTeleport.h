#pragma once

#include "engine/math/Vec3.h"
#include "vehicle/car/Vehicle.h"

namespace vehicle {

// A trigger that moves cars: the car keeps its own x and its speed and takes the
// destination's y and z. After a warp it rests for `warpDelay` seconds of game time.
// The owner resolves the entering collider's body to its car and calls OnVehicleEntered.
class VehicleTeleport {
public:
    VehicleTeleport(engine::Vec3 destination, float warpDelay) : destination_(destination), warpDelay_(warpDelay) {}

    // `gameTime` in scaled seconds since the start. Returns whether the car was moved.
    bool OnVehicleEntered(Vehicle& car, const engine::Vec3& carPosition, float gameTime) {
        if (gameTime < nextWarpTime_) return false;
        nextWarpTime_ = gameTime + warpDelay_;
        car.Warp({carPosition.x, destination_.y, destination_.z}, false);
        return true;
    }
    float NextWarpTime() const { return nextWarpTime_; }

private:
    engine::Vec3 destination_;
    float warpDelay_ = 0.0f;
    float nextWarpTime_ = 0.0f;
};

}  // namespace vehicle
