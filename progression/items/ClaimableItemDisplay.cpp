/*
 * Turns a claimable item into the text and sprite id a list shows, by testing its concrete type
 * with dynamic_cast. Items are only read, and a missing car or currency config gives an empty
 * string instead of a failure.
 */
#include "progression/items/ClaimableItemDisplay.h"

#include <cmath>
#include <cstdio>


namespace progression::items {

using core::rewards::ClaimableItemCarConfig;
using core::rewards::ClaimableItemCurrencyConfig;
using core::rewards::ClaimableItemDisableAdsConfig;

// Two decimals are printed first, so stripping zeros stops at the dot and cannot eat into the
// whole part: 100 becomes "100.00", "100.", then "100".
std::string ClaimableItemDisplay::PlainNumber(float value) {
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and is stripped to "-0"; the sign is
    // dropped here.
    return text == "-0" ? "0" : text;
}

std::string ClaimableItemDisplay::ItemDisplayName(const core::rewards::ClaimableItemConfig* item,
                                                  core::sdk::LanguageType language) {
    if (!item) return {};
    if (const auto* currency = dynamic_cast<const ClaimableItemCurrencyConfig*>(item)) {
        return PlainNumber(currency->CurrencyAmount);
    }
    if (const auto* car = dynamic_cast<const ClaimableItemCarConfig*>(item)) {
        return car->CarConfig ? car->CarConfig->Name.Value(language) : std::string();
    }
    if (dynamic_cast<const ClaimableItemDisableAdsConfig*>(item)) {
        static const core::localization::LocalizedString kNoAds{"Без рекламы", "No ads", "Keine Werbung", "Sans pub"};
        return kNoAds.Value(language);
    }
    // An item of another type shows its raw id, whatever the language.
    return item->ID;
}

std::string ClaimableItemDisplay::ItemSprite(const core::rewards::ClaimableItemConfig* item) {
    // dynamic_cast on a null pointer gives null, so a null item needs no check here and ends at
    // the empty result.
    if (const auto* currency = dynamic_cast<const ClaimableItemCurrencyConfig*>(item)) {
        return currency->CurrencyConfig ? currency->CurrencyConfig->CurrencySprite : std::string();
    }
    if (const auto* car = dynamic_cast<const ClaimableItemCarConfig*>(item)) {
        return car->CarConfig ? car->CarConfig->ItemSprite : std::string();
    }
    return {};
}

}  // namespace progression::items
