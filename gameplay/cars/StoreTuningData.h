#pragma once

#include <string>
#include <vector>

#include "core/config/PriceConfig.h"

namespace gameplay::cars {

// The remote purchase prices of one tuning item.
class StoreTuningData {
public:
    StoreTuningData(std::string id, std::vector<core::config::PriceConfig> prices)
        : id_(std::move(id)), prices_(std::move(prices)) {}

    const std::string& ID() const { return id_; }
    const std::vector<core::config::PriceConfig>& Prices() const { return prices_; }

    // The first price in that currency; false and -1 when there is none.
    bool TryGetPrice(core::config::CurrencyType currencyType, float& price) const {
        for (const core::config::PriceConfig& entry : prices_) {
            if (entry.CurrencyType() == currencyType) {
                price = entry.Price;
                return true;
            }
        }
        price = -1.0f;
        return false;
    }

private:
    std::string id_;
    std::vector<core::config::PriceConfig> prices_;
};

}  // namespace gameplay::cars
