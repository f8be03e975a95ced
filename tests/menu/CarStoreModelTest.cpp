/*
 * Tests how the car store model works out prices and keeps track of the selected car. The fixture
 * fills a currency list and a car list with two cars, one with configured prices and one without,
 * and each test builds a model from them plus a JSON price table given as text. The price cases
 * vary that text, while the last test uses an empty table and looks at ordering, selection and
 * lookup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu/carstore/CarStoreModel.h"

namespace {

using core::config::CurrencyType;
using menu::carstore::CarStoreModel;

class CarStoreModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The currency list must be filled before the cars, because their prices look up their
        // currency entries in it.
        for (CurrencyType type : {CurrencyType::SoftCurrency, CurrencyType::HardCurrency, CurrencyType::Gears}) {
            auto currency = std::make_shared<core::config::CurrencyConfig>();
            currency->Type = type;
            currencies_->Currencies.push_back(currency);
        }
        // "priced" has its own prices {HardCurrency 30, SoftCurrency 9000}; "plain" none.
        auto priced = std::make_shared<core::config::CarConfig>();
        priced->ID = "priced";
        priced->Price = {{currencies_->GetCurrencyConfig(CurrencyType::HardCurrency), 30.0f},
                         {currencies_->GetCurrencyConfig(CurrencyType::SoftCurrency), 9000.0f}};
        auto plain = std::make_shared<core::config::CarConfig>();
        plain->ID = "plain";
        cars_->CarConfigs = {priced, plain};
        // The display order is the reverse of the config order, so a mix-up between the two kinds
        // of index shows in the tests.
        cars_->CarsDisplayOrder = {plain, priced};
    }

    CarStoreModel Build(const std::string& prices) { return CarStoreModel(cars_, currencies_, prices); }

    static std::string Describe(const menu::carstore::StoreCarData& car) {
        // An empty price list means the car is not for sale, and returning here also protects the
        // access to the first price below.
        if (car.Prices.empty()) return "not sold";
        return std::string(core::config::ToName(car.Prices[0].CurrencyType())) + " " +
               std::to_string(static_cast<int>(car.Prices[0].Price));
    }

    std::shared_ptr<core::config::CurrencyConfigList> currencies_ = std::make_shared<core::config::CurrencyConfigList>();
    std::shared_ptr<core::config::CarSelectionConfig> cars_ = std::make_shared<core::config::CarSelectionConfig>();
};

struct PriceCase {
    const char* name;
    const char* prices;
    const char* priced;
    const char* plain;
};

class CarPriceTest : public CarStoreModelTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(CarPriceTest, TheRemoteTableWinsElseTheFirstConfiguredPrice) {
    const CarStoreModel model = Build(GetParam().prices);
    // AllCars follows the order of CarConfigs: index 0 is priced, index 1 is plain.
    EXPECT_EQ(Describe(*model.AllCars()[0]), GetParam().priced);
    EXPECT_EQ(Describe(*model.AllCars()[1]), GetParam().plain);
}

// A readable entry replaces the configured price, and one whose currency is None or an unknown
// name takes the car off sale even if it has prices of its own. The configured price returns when
// the car has no entry, when its entry has a currency of the wrong type, such as 7, or when the
// text is not a JSON object. A bad entry affects its own car alone.
INSTANTIATE_TEST_SUITE_P(
    Table, CarPriceTest,
    ::testing::Values(
        PriceCase{"AbsentUsesTheFirstConfiguredPrice", R"({})", "HardCurrency 30", "not sold"},
        PriceCase{"RemoteEntries", R"({"priced":{"CurrencyType":"Gears","Amount":50},"plain":{"CurrencyType":"SoftCurrency","Amount":8000}})",
                  "Gears 50", "SoftCurrency 8000"},
        PriceCase{"NoneIsNotSoldEvenWithOwnPrices", R"({"priced":{"CurrencyType":"None","Amount":0}})", "not sold", "not sold"},
        PriceCase{"LetterCaseMatchesNothing", R"({"priced":{"CurrencyType":"softcurrency","Amount":10}})", "not sold", "not sold"},
        PriceCase{"NotJsonKeepsConfiguredPrices", "{broken", "HardCurrency 30", "not sold"},
        PriceCase{"AnArrayKeepsConfiguredPrices", "[1]", "HardCurrency 30", "not sold"},
        PriceCase{"AnUnreadableEntryFallsBackForThatCarOnly",
                  R"({"priced":{"CurrencyType":7},"plain":{"CurrencyType":"SoftCurrency","Amount":100}})", "HardCurrency 30",
                  "SoftCurrency 100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarStoreModelTest, TheDisplayOrderSharesTheCarsAndTheSelectionNamesItsGlobalIndex) {
    CarStoreModel model = Build("{}");
    ASSERT_EQ(model.CarsDisplayOrder().size(), 2u);
    // Compares pointers: both lists must hold the same car object, so a change made through one is
    // seen through the other.
    EXPECT_EQ(model.CarsDisplayOrder()[0], model.AllCars()[1]);
    EXPECT_EQ(model.SelectedCarIndex(), 0);
    EXPECT_EQ(model.SelectedCarGlobalIndex(), 1);
    std::string selected;
    auto connection = model.CarSelected.Connect([&](menu::carstore::StoreCarData& car) { selected = car.ID; });
    // SelectCar takes a display index: 1 is priced, whose global index is 0. The event must hand
    // over that same car.
    model.SelectCar(1);
    EXPECT_EQ(selected, "priced");
    EXPECT_EQ(model.SelectedCarGlobalIndex(), 0);
    EXPECT_EQ(model.GetCarIndex(*cars_->CarConfigs[1]), 1);
    core::config::CarConfig stranger;
    stranger.ID = "stranger";
    EXPECT_EQ(model.GetCarIndex(stranger), -1);
    float price = 0.0f;
    EXPECT_FALSE(model.AllCars()[0]->TryGetPrice(CurrencyType::SoftCurrency, price)) << "only the first price is used";
    // A failed lookup overwrites the output with -1, so the 0 set above does not survive.
    EXPECT_EQ(price, -1.0f);
}

}  // namespace
