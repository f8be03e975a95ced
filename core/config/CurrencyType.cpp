/*
 * Converts currency types to names and back; the reverse lookup goes through ToName, so each name
 * is spelled in one place.
 */
#include "core/config/CurrencyType.h"

namespace core::config {

std::string_view ToName(CurrencyType type) {
    switch (type) {
        case CurrencyType::None: return "None";
        case CurrencyType::SoftCurrency: return "SoftCurrency";
        case CurrencyType::HardCurrency: return "HardCurrency";
        case CurrencyType::Yan: return "Yan";
        case CurrencyType::Gears: return "Gears";
        case CurrencyType::Ad: return "Ad";
    }
    return "None";
}

std::optional<CurrencyType> CurrencyTypeFromName(std::string_view name) {
    // A new member must also join kAllCurrencyTypes, or its name will not be found here.
    for (CurrencyType type : kAllCurrencyTypes) {
        if (ToName(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace core::config
