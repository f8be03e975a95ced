/*
 * Turns one JSON object into a currency, car or ads-off item, resolving names against the given
 * configs. The keys are tried in the order Currency, Car, DisableAds, so an object with both
 * Currency and Car is read as a currency. A failed check adds one problem and returns null without
 * trying the remaining keys.
 */
#include "progression/items/ClaimableItemReader.h"

#include <cmath>

namespace progression::items {

std::shared_ptr<const core::rewards::ClaimableItemConfig> ClaimableItemReader::Read(
    const nlohmann::json& json, const core::config::CurrencyConfigList& currencies,
    const core::config::CarSelectionConfig* cars, const std::string& field, std::vector<std::string>& problems) {
    if (!json.is_object()) {
        problems.push_back(field + ": must be an object with \"Currency\" and \"Amount\", \"Car\" or \"DisableAds\"");
        return nullptr;
    }
    if (json.contains("Currency")) {
        // A value that is not a string becomes an empty name, because get<std::string> would throw
        // on it; the lookup below then decides.
        const std::string name = json["Currency"].is_string() ? json["Currency"].get<std::string>() : std::string();
        auto item = std::make_shared<core::rewards::ClaimableItemCurrencyConfig>();
        item->CurrencyConfig = currencies.GetCurrencyConfig(std::string_view(name));
        if (!item->CurrencyConfig) {
            problems.push_back(field + ".Currency = \"" + name + "\": not a currency of CurrencyConfigList");
            return nullptr;
        }
        // A missing Amount becomes a null value, which fails is_number and is reported like a
        // wrong one.
        const nlohmann::json amount = json.value("Amount", nlohmann::json());
        if (!amount.is_number() || !std::isfinite(amount.get<double>()) || amount.get<double>() < 0.0) {
            problems.push_back(field + ".Amount: must be a number of at least 0");
            return nullptr;
        }
        item->CurrencyAmount = amount.get<float>();
        // The id keeps the whole part of the amount: 500 of SoftCurrency gives "SoftCurrency_500".
        item->ID = name + "_" + std::to_string(static_cast<long long>(item->CurrencyAmount));
        return item;
    }
    if (json.contains("Car")) {
        const std::string id = json["Car"].is_string() ? json["Car"].get<std::string>() : std::string();
        auto item = std::make_shared<core::rewards::ClaimableItemCarConfig>();
        // Without a car list no car can be resolved, so the entry is refused.
        item->CarConfig = cars ? cars->FindCar(id) : nullptr;
        if (!item->CarConfig) {
            problems.push_back(field + ".Car = \"" + id + "\": not a car of CarConfigs");
            return nullptr;
        }
        item->ID = id;
        return item;
    }
    if (json.value("DisableAds", false)) {
        auto item = std::make_shared<core::rewards::ClaimableItemDisableAdsConfig>();
        item->ID = "disable_ads";
        return item;
    }
    problems.push_back(field + ": must hold \"Currency\" and \"Amount\", \"Car\" or \"DisableAds\"");
    return nullptr;
}

}  // namespace progression::items
