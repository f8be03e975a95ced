#pragma once

#include <string>

#include "core/config/CurrencyType.h"

namespace core::config {

// One currency of the catalogue. Shared by pointer: prices compare currencies by identity.
struct CurrencyConfig {
    CurrencyType Type = CurrencyType::None;
    // Asset id of the icon.
    std::string CurrencySprite;
    // Names the currency in analytics purchase texts; unique in the catalogue.
    std::string AnalyticsID;
};

}  // namespace core::config
