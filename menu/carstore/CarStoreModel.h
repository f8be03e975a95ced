#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/CarSelectionConfig.h"
#include "core/config/CurrencyConfigList.h"
#include "engine/events/Event.h"
#include "menu/carstore/StoreCarData.h"

namespace menu::carstore {

// The car store's price list and its current selection, for the whole run (global scope).
// Prices come from "car_prices" (car id -> {"CurrencyType", "Amount"}), each car falling
// back to its first configured price. A value that is not such an object is logged and
// every car uses its configured price; an unreadable entry falls back for that car only.
class CarStoreModel {
public:
    CarStoreModel(std::shared_ptr<const core::config::CarSelectionConfig> config,
                  std::shared_ptr<const core::config::CurrencyConfigList> currencyConfigList, std::string_view carPrices);

    engine::Event<StoreCarData&> CarSelected;
    engine::Event<> TestDriveAdFinished;

    // The usable entries of a "car_prices" text; false when it is not a JSON object.
    static bool ParsePrices(std::string_view text, std::map<std::string, PriceRemoteConfig, std::less<>>& prices);

    // Parallel to CarConfigs: a slot's car index is an index here.
    const std::vector<std::shared_ptr<StoreCarData>>& AllCars() const { return allCars_; }
    // Parallel to CarsDisplayOrder, the same objects as AllCars.
    const std::vector<std::shared_ptr<StoreCarData>>& CarsDisplayOrder() const { return carsDisplayOrder_; }
    int SelectedCarIndex() const { return selectedCarIndex_; }
    StoreCarData* SelectedCar() const;
    // Index of the selected car in AllCars; -1 when there is none.
    int SelectedCarGlobalIndex() const;

    // Clamped to the display order.
    void SelectCar(int carDisplayOrderIndex);
    void FinishTestDriveAd() { TestDriveAdFinished(); }
    // Index in AllCars of the first car with the configuration's ID; -1 when none.
    int GetCarIndex(const core::config::CarConfig& car) const;

private:
    std::vector<std::shared_ptr<StoreCarData>> allCars_;
    std::vector<std::shared_ptr<StoreCarData>> carsDisplayOrder_;
    int selectedCarIndex_ = 0;
};

}  // namespace menu::carstore
