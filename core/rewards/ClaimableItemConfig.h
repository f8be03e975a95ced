#pragma once

#include <memory>
#include <string>

#include "core/config/CarConfig.h"
#include "core/config/CurrencyConfig.h"

namespace core::rewards {

// Base of every claimable reward item. The reward dispatch tells the kinds apart by class;
// a kind it does not know is ignored.
class ClaimableItemConfig {
public:
    virtual ~ClaimableItemConfig() = default;
    // Names the item in designer data and logs.
    std::string ID;
};

class ClaimableItemCurrencyConfig : public ClaimableItemConfig {
public:
    std::shared_ptr<const config::CurrencyConfig> CurrencyConfig;
    float CurrencyAmount = 0.0f;
};

class ClaimableItemCarConfig : public ClaimableItemConfig {
public:
    std::shared_ptr<const config::CarConfig> CarConfig;
};

// Granting it switches ads off for good.
class ClaimableItemDisableAdsConfig : public ClaimableItemConfig {};

}  // namespace core::rewards
