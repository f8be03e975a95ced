/*
 * Finds a price by currency with a linear scan, writing the output on a miss too, so no earlier
 * value survives.
 */
#include "menu/carstore/StoreCarData.h"

namespace menu::carstore {

bool StoreCarData::TryGetPrice(core::config::CurrencyType type, float& price) const {
    for (const core::config::PriceConfig& entry : Prices) {
        if (entry.CurrencyType() == type) {
            price = entry.Price;
            return true;
        }
    }
    price = -1.0f;
    return false;
}

}  // namespace menu::carstore
