/*
 * Walks CarConfigs to switch or find cars; since the cars are shared objects, a switch also shows
 * through the other lists that point to them.
 */
#include "core/config/CarSelectionConfig.h"

namespace core::config {

void CarSelectionConfig::SwitchAlternativeConfigs(bool alternativeEnabled) {
    for (const auto& car : CarConfigs) {
        if (car) car->UseAlternativeVehicleConfig = alternativeEnabled;
    }
}

int CarSelectionConfig::IndexOf(const CarConfig* car) const {
    for (std::size_t i = 0; i < CarConfigs.size(); ++i) {
        // Compares addresses, so a copy of a car is not found.
        if (CarConfigs[i].get() == car) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<CarConfig> CarSelectionConfig::FindCar(std::string_view id) const {
    for (const auto& car : CarConfigs) {
        if (car && car->ID == id) return car;
    }
    return nullptr;
}

}  // namespace core::config
