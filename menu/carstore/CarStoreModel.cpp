/*
 * Joins the configured cars with a remote price table and tracks which car is selected. The
 * constructor parses the table once, settles one price or none per car, and places the same
 * StoreCarData objects in two lists: configuration order and display order. The selection is an
 * index into the display order, and SelectedCarGlobalIndex translates it to the other list by
 * comparing pointers. SelectCar moves the index first and then raises CarSelected, so listeners
 * already see the new selection.
 */
#include "menu/carstore/CarStoreModel.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace menu::carstore {

bool CarStoreModel::ParsePrices(std::string_view text, std::map<std::string, PriceRemoteConfig, std::less<>>& prices) {
    prices.clear();
    // With exceptions switched off, malformed text yields a discarded value, which the object test
    // rejects just as it does an array or a number. The map is cleared before this, so a failed
    // call leaves it empty.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return false;
    for (const auto& [id, value] : json.items()) {
        // The order of these tests matters: contains has to precede [] because reading an absent
        // key of a const json is undefined behaviour, and the type tests keep get from throwing.
        const bool usable = value.is_object() && value.contains("CurrencyType") && value["CurrencyType"].is_string() &&
                            value.contains("Amount") && value["Amount"].is_number() &&
                            std::isfinite(value["Amount"].get<double>());
        if (!usable) {
            spdlog::warn("car_prices: the entry of '{}' is not {{\"CurrencyType\", \"Amount\"}}; its configured price is used",
                         id);
            continue;
        }
        prices[id] = {value["CurrencyType"].get<std::string>(), value["Amount"].get<float>()};
    }
    return true;
}

CarStoreModel::CarStoreModel(std::shared_ptr<const core::config::CarSelectionConfig> config,
                             std::shared_ptr<const core::config::CurrencyConfigList> currencyConfigList,
                             std::string_view carPrices) {
    std::map<std::string, PriceRemoteConfig, std::less<>> table;
    if (!ParsePrices(carPrices, table)) {
        spdlog::error("car_prices is not a JSON object of car id -> {{\"CurrencyType\", \"Amount\"}}; every car keeps "
                      "its configured price");
    }
    if (!config) return;
    // Both lists start at full size with null slots, so indices stay parallel to the configuration
    // even where an entry is null. Code that walks them has to expect null.
    allCars_.resize(config->CarConfigs.size());
    carsDisplayOrder_.resize(config->CarsDisplayOrder.size());
    for (std::size_t i = 0; i < config->CarConfigs.size(); ++i) {
        const std::shared_ptr<core::config::CarConfig>& car = config->CarConfigs[i];
        if (!car) continue;
        PriceRemoteConfig entry;
        if (auto it = table.find(car->ID); it != table.end()) {
            entry = it->second;
        } else if (!car->Price.empty()) {
            entry = {std::string(core::config::ToName(car->Price.front().CurrencyType())), car->Price.front().Price};
        }
        std::vector<core::config::PriceConfig> prices;
        std::shared_ptr<const core::config::CurrencyConfig> currency =
            currencyConfigList ? currencyConfigList->GetCurrencyConfig(std::string_view(entry.CurrencyType)) : nullptr;
        // Without a currency the price list stays empty, which hides the car in the store. A table
        // entry has already replaced the configured price here, so that price is not tried again.
        if (currency && currency->Type != core::config::CurrencyType::None) prices.emplace_back(currency, entry.Amount);
        allCars_[i] = std::make_shared<StoreCarData>(car->ID, car, std::move(prices));
        // The match is by pointer, not by ID: the display order has to hold the same CarConfig
        // object. A car absent from it stays in allCars_ but cannot be selected.
        auto shown = std::find(config->CarsDisplayOrder.begin(), config->CarsDisplayOrder.end(), car);
        if (shown != config->CarsDisplayOrder.end()) {
            carsDisplayOrder_[static_cast<std::size_t>(shown - config->CarsDisplayOrder.begin())] = allCars_[i];
        }
    }
}

StoreCarData* CarStoreModel::SelectedCar() const {
    if (selectedCarIndex_ < 0 || selectedCarIndex_ >= static_cast<int>(carsDisplayOrder_.size())) return nullptr;
    return carsDisplayOrder_[static_cast<std::size_t>(selectedCarIndex_)].get();
}

int CarStoreModel::SelectedCarGlobalIndex() const {
    const StoreCarData* selected = SelectedCar();
    for (std::size_t i = 0; selected && i < allCars_.size(); ++i) {
        if (allCars_[i].get() == selected) return static_cast<int>(i);
    }
    return -1;
}

void CarStoreModel::SelectCar(int carDisplayOrderIndex) {
    if (carsDisplayOrder_.empty()) return;
    // The empty case has returned by now, since clamp needs an upper bound of at least 0. With 5
    // cars, 9 becomes 4 and -2 becomes 0. Selecting the current car again still raises the event;
    // a null slot moves the index silently.
    selectedCarIndex_ = std::clamp(carDisplayOrderIndex, 0, static_cast<int>(carsDisplayOrder_.size()) - 1);
    if (StoreCarData* car = SelectedCar()) CarSelected(*car);
}

int CarStoreModel::GetCarIndex(const core::config::CarConfig& car) const {
    for (std::size_t i = 0; i < allCars_.size(); ++i) {
        if (allCars_[i] && allCars_[i]->ID == car.ID) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace menu::carstore
