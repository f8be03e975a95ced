/*
 * Finds a currency by walking the catalogue in order and skipping null entries; the result shares
 * ownership of the catalogue's own object, which keeps identity comparisons valid.
 */
#include "core/config/CurrencyConfigList.h"

namespace core::config {

std::shared_ptr<const CurrencyConfig> CurrencyConfigList::GetCurrencyConfig(CurrencyType type) const {
    for (const auto& currency : Currencies) {
        if (currency && currency->Type == type) return currency;
    }
    return nullptr;
}

std::shared_ptr<const CurrencyConfig> CurrencyConfigList::GetCurrencyConfig(std::string_view currencyTypeName) const {
    for (const auto& currency : Currencies) {
        if (currency && ToName(currency->Type) == currencyTypeName) return currency;
    }
    return nullptr;
}

}  // namespace core::config
