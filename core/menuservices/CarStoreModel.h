#pragma once

#include <memory>

#include "core/config/CarSelectionConfig.h"

namespace core::menuservices {

// Stand-in for the car store until the store feature lands: its car list is the display
// order of the car selection.
class CarStoreModel {
public:
    explicit CarStoreModel(std::shared_ptr<const config::CarSelectionConfig> cars) : cars_(std::move(cars)) {}

    // Position in the store's list of the first car with the same ID; -1 when none.
    int GetCarIndex(const config::CarConfig& car) const {
        if (!cars_) return -1;
        for (std::size_t i = 0; i < cars_->CarsDisplayOrder.size(); ++i) {
            if (cars_->CarsDisplayOrder[i] && cars_->CarsDisplayOrder[i]->ID == car.ID) return static_cast<int>(i);
        }
        return -1;
    }

private:
    std::shared_ptr<const config::CarSelectionConfig> cars_;
};

}  // namespace core::menuservices
