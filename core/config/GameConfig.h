#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/CarSelectionConfig.h"
#include "core/config/ControlsConfig.h"
#include "core/config/CurrencyConfigList.h"
#include "core/config/ItemRarityConfig.h"
#include "core/config/ScenesConfig.h"
#include "core/config/SettingsConfig.h"
#include "core/menuservices/InterstitialPopupsConfig.h"

namespace core::config {

// The root of the designer data, registered in the global scope. Read-only at run time
// except ControlsConfig.Sensitivity and each car's UseAlternativeVehicleConfig.
struct GameConfig {
    static constexpr int kVersion = 1;

    config::ControlsConfig ControlsConfig;
    std::shared_ptr<config::SettingsConfig> SettingsConfig = std::make_shared<config::SettingsConfig>();
    config::ScenesConfig ScenesConfig;
    std::shared_ptr<config::CarSelectionConfig> CarSelectionConfig = std::make_shared<config::CarSelectionConfig>();
    std::shared_ptr<menuservices::InterstitialPopupsConfig> InterstitialPopupsConfig =
        std::make_shared<menuservices::InterstitialPopupsConfig>();
    // Granted by the menu's rewarded ad for currency.
    float AdReward = 2500.0f;
    CurrencyType AdRewardType = CurrencyType::SoftCurrency;
    std::shared_ptr<config::CurrencyConfigList> CurrencyConfigList = std::make_shared<config::CurrencyConfigList>();
    // The rarities the cars refer to, Common first.
    std::vector<std::shared_ptr<const ItemRarityConfig>> Rarities;

    // Every problem found, each naming the field and the allowed range; empty when the data fit.
    std::vector<std::string> Validate() const;
};

}  // namespace core::config
