#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace core::config {

// Fixed numbers; saved keys and remote texts use the exact, case-sensitive member names.
enum class CurrencyType {
    None = 0,
    SoftCurrency = 1,
    HardCurrency = 2,
    // A real-money price, charged by the store's payment service.
    Yan = 3,
    Gears = 4,
    // A price counted in watched rewarded ads.
    Ad = 5,
};

inline constexpr std::array<CurrencyType, 6> kAllCurrencyTypes = {
    CurrencyType::None, CurrencyType::SoftCurrency, CurrencyType::HardCurrency,
    CurrencyType::Yan,  CurrencyType::Gears,        CurrencyType::Ad,
};

// "SoftCurrency" for SoftCurrency; "None" for a value outside the enumeration.
std::string_view ToName(CurrencyType type);
// Exact, case-sensitive match of a member name.
std::optional<CurrencyType> CurrencyTypeFromName(std::string_view name);

}  // namespace core::config
