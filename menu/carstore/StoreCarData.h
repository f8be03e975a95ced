#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/CarConfig.h"
#include "core/config/PriceConfig.h"

namespace menu::carstore {

// One element of a remote price table: a currency by its enumeration name and an amount.
struct PriceRemoteConfig {
    std::string CurrencyType;
    float Amount = 0.0f;
};

// One car as the store sells it; empty Prices means the store does not list it.
class StoreCarData {
public:
    StoreCarData(std::string id, std::shared_ptr<const core::config::CarConfig> config,
                 std::vector<core::config::PriceConfig> prices)
        : ID(std::move(id)), Config(std::move(config)), Prices(std::move(prices)) {}

    const std::string ID;
    const std::shared_ptr<const core::config::CarConfig> Config;
    // Empty or one price.
    const std::vector<core::config::PriceConfig> Prices;

    const std::string& ItemDisplayName(core::sdk::LanguageType language) const { return Config->Name.Value(language); }
    const std::string& ItemSprite() const { return Config->ItemSprite; }
    // The first price of that currency; false and -1 when there is none.
    bool TryGetPrice(core::config::CurrencyType type, float& price) const;
};

}  // namespace menu::carstore
