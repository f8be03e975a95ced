#pragma once

#include <memory>
#include <vector>

#include "core/config/CarConfig.h"
#include "core/config/CarSlotConfig.h"
#include "core/localization/LocalizedString.h"
#include "engine/math/Color.h"

namespace core::config {

// The cars and the garage slots. Cars are shared by pointer: the lists below refer to the
// same objects as CarConfigs.
struct CarSelectionConfig {
    // Seconds; read by nothing in the game, kept for the designers' panels.
    float BackgroundTweenTime = 0.5f;
    CarSlotConfig SpecialSlotConfig;
    // Regular slots in display order.
    std::vector<CarSlotConfig> SlotConfigs;
    std::vector<std::shared_ptr<CarConfig>> CarConfigs;
    std::vector<std::shared_ptr<CarConfig>> SpecialSlotCars;
    std::vector<std::shared_ptr<CarConfig>> CarsDisplayOrder;
    engine::Color SellPopupHeaderColor;
    localization::LocalizedString SellPopupHeaderText;
    engine::Color SellPopupHeaderTextColor;
    localization::LocalizedString SellCarButtonText;

    // Every car of CarConfigs switches to its alternative vehicle (true) or back.
    void SwitchAlternativeConfigs(bool alternativeEnabled);
    // Position in CarConfigs, or -1.
    int IndexOf(const CarConfig* car) const;
    std::shared_ptr<CarConfig> FindCar(std::string_view id) const;
};

}  // namespace core::config
