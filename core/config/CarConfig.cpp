/*
 * Scans a car's prices in list order and stops at the first match; a miss overwrites the caller's
 * value.
 */
#include "core/config/CarConfig.h"

namespace core::config {

bool CarConfig::TryGetPrice(CurrencyType currencyType, float& price) const {
    for (const PriceConfig& entry : Price) {
        if (entry.CurrencyType() == currencyType) {
            price = entry.Price;
            return true;
        }
    }
    price = -1.0f;
    return false;
}

}  // namespace core::config
