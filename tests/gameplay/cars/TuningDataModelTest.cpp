#include <gtest/gtest.h>

#include "gameplay/cars/TuningDataModel.h"
#include "tests/gameplay/cars/CarsTestData.h"

namespace gameplay::cars {
namespace {

using core::config::CurrencyType;

struct PriceCase {
    const char* item;
    CurrencyType currency;
    bool found;
    float price;
};

TEST(TuningPrices, TheInCodeDefaultsHoldEveryItemInOrder) {
    testing::CarsTestData cars;
    TuningDataModel model(cars.currencies);
    ASSERT_EQ(model.GetStoreTuningData().size(), 37u);
    EXPECT_EQ(model.GetStoreTuningData()[3].ID(), "Spoiler_NO");
    EXPECT_EQ(model.GetStoreTuningData()[14].ID(), "Wheel_19");
    for (const PriceCase& c : {PriceCase{"Spoiler_NO", CurrencyType::SoftCurrency, false, -1.0f},
                               PriceCase{"Wheel_2", CurrencyType::HardCurrency, true, 3.0f},
                               PriceCase{"Wheel_14", CurrencyType::SoftCurrency, true, 50000.0f},
                               PriceCase{"bodyColor", CurrencyType::HardCurrency, false, -1.0f}}) {
        const StoreTuningData* data = model.FindStoreTuningData(c.item);
        ASSERT_NE(data, nullptr) << c.item;
        float price = 0.0f;
        EXPECT_EQ(data->TryGetPrice(c.currency, price), c.found) << c.item;
        EXPECT_FLOAT_EQ(price, c.price) << c.item;
    }
}

TEST(TuningPrices, RemoteRecordsKeepOnlyKnownCurrencies) {
    testing::CarsTestData cars;
    auto currencies = std::make_shared<core::config::CurrencyConfigList>(*cars.currencies);
    currencies->Currencies.push_back(std::make_shared<core::config::CurrencyConfig>(
        core::config::CurrencyConfig{CurrencyType::Ad, "", "ad"}));
    TuningDataModel model(currencies, R"({"Wheel_2":[{"CurrencyType":"Ad","Amount":2},{"CurrencyType":"None","Amount":1},)"
                                      R"({"CurrencyType":"Gears","Amount":4}],"broken":7})");
    ASSERT_EQ(model.GetStoreTuningData().size(), 1u);
    const StoreTuningData& wheel = model.GetStoreTuningData()[0];
    ASSERT_EQ(wheel.Prices().size(), 1u);
    float price = 0.0f;
    EXPECT_TRUE(wheel.TryGetPrice(CurrencyType::Ad, price));
    EXPECT_FLOAT_EQ(price, 2.0f);

    // Text that is not an object of price lists falls back to the defaults.
    for (const char* bad : {"not json", "[1,2]", "\"text\""}) {
        EXPECT_EQ(TuningDataModel(cars.currencies, bad).GetStoreTuningData().size(), 37u) << bad;
    }
}

}  // namespace
}  // namespace gameplay::cars
