/*
 * Looks prices up by scanning the list in order, so an earlier duplicate wins. Returned pointers
 * refer into Prices and go stale once that vector is changed or destroyed.
 */
#include "core/config/PricesConfig.h"

namespace core::config {

const PriceConfig* PricesConfig::GetPrice(CurrencyType currencyType) const {
    for (const PriceConfig& price : Prices) {
        if (price.CurrencyType() == currencyType) return &price;
    }
    return nullptr;
}

const PriceConfig* PricesConfig::GetPrice(const CurrencyConfig* currencyConfig) const {
    for (const PriceConfig& price : Prices) {
        // Compares addresses, so null finds the first entry without a currency.
        if (price.CurrencyConfig.get() == currencyConfig) return &price;
    }
    return nullptr;
}

bool PricesConfig::TryGetPrice(CurrencyType currencyType, float& price) const {
    if (const PriceConfig* found = GetPrice(currencyType)) {
        price = found->Price;
        return true;
    }
    price = 0.0f;
    return false;
}

}  // namespace core::config
