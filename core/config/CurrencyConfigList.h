#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/config/CurrencyConfig.h"

namespace core::config {

// The currency catalogue.
struct CurrencyConfigList {
    std::vector<std::shared_ptr<const CurrencyConfig>> Currencies;

    // The first currency of that type, or null.
    std::shared_ptr<const CurrencyConfig> GetCurrencyConfig(CurrencyType type) const;
    // The first currency whose type name equals the text exactly ("SoftCurrency"), or null.
    std::shared_ptr<const CurrencyConfig> GetCurrencyConfig(std::string_view currencyTypeName) const;
};

}  // namespace core::config
