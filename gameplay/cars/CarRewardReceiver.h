/*
 * Adapts the reward interface to the shared CarSelectionModel, so dispatch code can check for a
 * car and add one without knowing about slots.
 */
#pragma once

#include <memory>

#include "core/rewards/ICarRewardReceiver.h"
#include "gameplay/cars/CarSelectionModel.h"

namespace gameplay::cars {

// Lets the reward dispatch put cars into the garage's special slots.
class CarRewardReceiver : public core::rewards::ICarRewardReceiver {
public:
    explicit CarRewardReceiver(std::shared_ptr<CarSelectionModel> model) : model_(std::move(model)) {}

    bool HoldsCar(const core::config::CarConfig& car) const override { return model_->CheckCarDuplicates(car); }
    void CreateSpecialSlotForCar(std::shared_ptr<const core::config::CarConfig> car, bool wasPurchased) override {
        // The model returns the new slot, which is dropped here because the interface has no use
        // for it.
        model_->CreateSpecialSlotForCar(std::move(car), wasPurchased);
    }

private:
    std::shared_ptr<CarSelectionModel> model_;
};

}  // namespace gameplay::cars
