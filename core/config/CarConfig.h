#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/CarAudioConfig.h"
#include "core/config/CurrencyConfig.h"
#include "core/config/ItemRarityConfig.h"
#include "core/config/PriceConfig.h"
#include "core/localization/LocalizedString.h"
#include "engine/math/Vec3.h"

namespace core::config {

// One car. Its index in CarSelectionConfig::CarConfigs is its saved identity. The vehicle
// and the car's own sub-configurations (flip-over, destruction, health, shooting, nitro)
// are asset ids resolved by the vehicle and gameplay code; empty means "none".
struct CarConfig {
    localization::LocalizedString Name;
    std::string ItemSprite;
    std::shared_ptr<const ItemRarityConfig> Rarity;
    // Unique; names the car in analytics and in the remote car prices.
    std::string ID;
    std::string VehicleConfigId;
    std::string AlternativeVehicleConfigId;
    CarAudioConfig AudioConfig;
    bool IsTunable = true;
    // May be bought into one slot only.
    bool NoDuplicates = false;
    bool IsFree = false;
    std::vector<PriceConfig> Price;
    // What selling returns; the first entry is used.
    std::vector<PriceConfig> SellingPrice;
    std::shared_ptr<const CurrencyConfig> TuningSellCurrency;
    // Share of the tuning prices in TuningSellCurrency paid back on sale, 0..1.
    float TuningSellPriceMultiplier = 0.5f;
    std::string FlipOverConfigId;
    std::string CarDestructionConfigId;
    bool OverrideHealth = false;
    std::string HealthConfigId;
    std::string ShootingConfigId;
    std::string NitroConfigId;
    // Local position of the camera orbit point on the car, metres.
    engine::Vec3 CameraOrbitPosition;
    engine::Vec3 GarageScale{1.0f, 1.0f, 1.0f};
    // Not designer data: set once while the global scope registers the cars.
    bool UseAlternativeVehicleConfig = false;

    // The alternative vehicle when UseAlternativeVehicleConfig is set, else the normal one.
    const std::string& VehicleConfig() const {
        return UseAlternativeVehicleConfig ? AlternativeVehicleConfigId : VehicleConfigId;
    }
    const std::string& ItemDisplayName(sdk::LanguageType language) const { return Name.Value(language); }
    // The first price in that currency; false and -1 when there is none.
    bool TryGetPrice(CurrencyType currencyType, float& price) const;
};

}  // namespace core::config
