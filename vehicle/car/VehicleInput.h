#pragma once

namespace vehicle {

// Written by the driver (player, bot, script) every frame.
struct VehicleInput {
    float Steer = 0.0f;     // -1 full left .. +1 full right
    float Throttle = 0.0f;  // -1 full reverse or brake .. +1 full forward
    bool Handbrake = false;
};

}  // namespace vehicle
