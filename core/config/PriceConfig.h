/*
 * An amount in a currency, where the currency is a shared, read-only asset. The type is not stored
 * but read from that asset on every call, so the two cannot disagree.
 */
#pragma once

#include <memory>

#include "core/config/CurrencyConfig.h"

namespace core::config {

struct PriceConfig {
    PriceConfig() = default;
    PriceConfig(std::shared_ptr<const config::CurrencyConfig> currencyConfig, float price)
        : CurrencyConfig(std::move(currencyConfig)), Price(price) {}

    std::shared_ptr<const config::CurrencyConfig> CurrencyConfig;
    float Price = 0.0f;

    // None when the price has no currency.
    config::CurrencyType CurrencyType() const {
        return CurrencyConfig ? CurrencyConfig->Type : config::CurrencyType::None;
    }
};

}  // namespace core::config
