#pragma once

#include <vector>

#include "core/config/PriceConfig.h"

namespace core::config {

// A price list embedded wherever a thing has prices, one entry per currency offered.
struct PricesConfig {
    PricesConfig() = default;
    explicit PricesConfig(std::vector<PriceConfig> prices) : Prices(std::move(prices)) {}

    std::vector<PriceConfig> Prices;

    bool HasPrices() const { return !Prices.empty(); }
    // The first entry of that currency type, or null.
    const PriceConfig* GetPrice(CurrencyType currencyType) const;
    // The first entry whose currency is that very asset, or null.
    const PriceConfig* GetPrice(const CurrencyConfig* currencyConfig) const;
    // The first entry's amount; false and 0 when there is none.
    bool TryGetPrice(CurrencyType currencyType, float& price) const;
};

}  // namespace core::config
