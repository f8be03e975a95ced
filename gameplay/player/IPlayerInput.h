#pragma once

#include "vehicle/car/VehicleInput.h"

namespace gameplay::player {

// The player's driving input as the car reads it each frame.
class IPlayerInput {
public:
    virtual ~IPlayerInput() = default;
    // Reads the devices for this frame.
    virtual void Tick() = 0;
    virtual vehicle::VehicleInput GetVehicleInput() const = 0;
    // Zeroes steering, throttle and handbrake (on death).
    virtual void ResetInput() = 0;
};

}  // namespace gameplay::player
