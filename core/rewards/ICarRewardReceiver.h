#pragma once

#include <memory>

#include "core/config/CarConfig.h"

namespace core::rewards {

// What the reward dispatch needs of the player's garage; the car-slot feature implements it
// and registers it in the global scope.
class ICarRewardReceiver {
public:
    virtual ~ICarRewardReceiver() = default;
    // Some regular or special slot holds this car (same ID).
    virtual bool HoldsCar(const config::CarConfig& car) const = 0;
    // A new unlocked special slot holding the car.
    virtual void CreateSpecialSlotForCar(std::shared_ptr<const config::CarConfig> car, bool wasPurchased) = 0;
};

}  // namespace core::rewards
