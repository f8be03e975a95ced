/*
 * Packs one car's current input values into the struct its vehicle takes, turning the analog
 * handbrake into a flag.
 */
#include "gameplay/input/InputProviderModel.h"

#include <limits>

namespace gameplay::input {

vehicle::VehicleInput InputProviderModel::GetVehicleInput() const {
    vehicle::VehicleInput input;
    input.Steer = steerInput_;
    input.Throttle = accelerationInput_;
    // A handbrake of 0.01 brakes; zero or a negative value does not.
    input.Handbrake = handbrakeInput_ > std::numeric_limits<float>::denorm_min();
    return input;
}

}  // namespace gameplay::input
