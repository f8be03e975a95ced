#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/CarSelectionConfig.h"
#include "core/config/CurrencyConfigList.h"
#include "core/rewards/ClaimableItemConfig.h"

namespace progression::items {

// Reads one claimable item of designer data:
//   {"Currency": "SoftCurrency", "Amount": 500}   an amount of a currency
//   {"Car": "car_runner"}                         a car of CarConfigs
//   {"DisableAds": true}                          ads off for good
// Anything else is null with a problem naming `field`.
struct ClaimableItemReader {
    static std::shared_ptr<const core::rewards::ClaimableItemConfig> Read(const nlohmann::json& json,
                                                                         const core::config::CurrencyConfigList& currencies,
                                                                         const core::config::CarSelectionConfig* cars,
                                                                         const std::string& field,
                                                                         std::vector<std::string>& problems);
};

}  // namespace progression::items
