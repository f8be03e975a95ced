/*
 * Checks how the tuning price list is read, either from the defaults in the code or from a JSON
 * text handed to the model. That text maps an item name to a list of records with a currency name
 * and an amount. Reading is tolerant at each level: a bad record is dropped from its item, a bad
 * item is dropped from the list, and only when no item is left do the defaults take over. The
 * currency list given to the model decides which currencies count as known.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonRead.h"
#include "gameplay/cars/TuningDataModel.h"
#include "tests/gameplay/cars/CarsTestData.h"

namespace gameplay::cars {
namespace {

using core::config::CurrencyType;

// When found is false the expected price is -1, the value that TryGetPrice writes for a missing
// currency.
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
    // The positions are checked because the list has to keep the order of the JSON text, where
    // sorting by name would move these items.
    EXPECT_EQ(model.GetStoreTuningData()[3].ID(), "Spoiler_NO");
    EXPECT_EQ(model.GetStoreTuningData()[14].ID(), "Wheel_19");
    for (const PriceCase& c : {PriceCase{"Spoiler_NO", CurrencyType::SoftCurrency, false, -1.0f},
                               PriceCase{"Wheel_2", CurrencyType::HardCurrency, true, 3.0f},
                               PriceCase{"Wheel_14", CurrencyType::SoftCurrency, true, 50000.0f},
                               PriceCase{"bodyColor", CurrencyType::HardCurrency, false, -1.0f}}) {
        const StoreTuningData* data = model.FindStoreTuningData(c.item);
        ASSERT_NE(data, nullptr) << c.item;
        // Starts at 0 so that the expected -1 proves the call has written the price even when it
        // returns false.
        float price = 0.0f;
        EXPECT_EQ(data->TryGetPrice(c.currency, price), c.found) << c.item;
        EXPECT_FLOAT_EQ(price, c.price) << c.item;
    }
}

TEST(TuningPrices, RemoteRecordsKeepOnlyKnownCurrencies) {
    testing::CarsTestData cars;
    // A copy of the list, so that the added currency does not reach cars.currencies, which the
    // fallback checks further down still use.
    auto currencies = std::make_shared<core::config::CurrencyConfigList>(*cars.currencies);
    currencies->Currencies.push_back(std::make_shared<core::config::CurrencyConfig>(
        core::config::CurrencyConfig{CurrencyType::Ad, "", "ad"}));
    // Of the three records only "Ad" has an entry in the currency list; "None" has no entry and
    // "Gears" names no known currency. The item "broken" holds a number instead of a list and
    // disappears without affecting Wheel_2.
    TuningDataModel model(currencies, R"({"Wheel_2":[{"CurrencyType":"Ad","Amount":2},{"CurrencyType":"None","Amount":1},)"
                                      R"({"CurrencyType":"Gears","Amount":4}],"broken":7})");
    ASSERT_EQ(model.GetStoreTuningData().size(), 1u);
    const StoreTuningData& wheel = model.GetStoreTuningData()[0];
    ASSERT_EQ(wheel.Prices().size(), 1u);
    float price = 0.0f;
    EXPECT_TRUE(wheel.TryGetPrice(CurrencyType::Ad, price));
    EXPECT_FLOAT_EQ(price, 2.0f);

    // Text that is not an object of price lists falls back to the defaults.
    for (const char* bad : {"not json", "[1,2]", "\"text\"", "{}", R"({"Wheel_2":5,"Wheel_3":"x"})"}) {
        EXPECT_EQ(TuningDataModel(cars.currencies, bad).GetStoreTuningData().size(), 37u) << bad;
    }
}

// A second record placed after a good one, with the number of prices the item must end up with: 1
// when the record is dropped, 2 when it is kept.
struct RecordCase {
    const char* name;
    const char* json;
    std::size_t prices;
};

class TuningPriceRecords : public ::testing::TestWithParam<RecordCase> {};

// One good soft price beside a broken record: the item keeps the good one only.
TEST_P(TuningPriceRecords, ABrokenRecordIsSkippedAndTheRestKept) {
    testing::CarsTestData cars;
    // The comma and the closing brackets are added around the parameter, so each case must be
    // exactly one JSON value. Anything else would break the whole text and test the fallback
    // instead.
    const std::string text = std::string(R"({"Wheel_2":[{"CurrencyType":"SoftCurrency","Amount":700},)") +
                             GetParam().json + "]}";
    TuningDataModel model(cars.currencies, text);
    ASSERT_EQ(model.GetStoreTuningData().size(), 1u);
    const StoreTuningData& wheel = model.GetStoreTuningData()[0];
    EXPECT_EQ(wheel.Prices().size(), GetParam().prices);
    float price = 0.0f;
    EXPECT_TRUE(wheel.TryGetPrice(CurrencyType::SoftCurrency, price));
    EXPECT_FLOAT_EQ(price, 700.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Records, TuningPriceRecords,
    ::testing::Values(RecordCase{"NotAnObject", "5", 1}, RecordCase{"NoAmount", R"({"CurrencyType":"HardCurrency"})", 1},
                      RecordCase{"TextAmount", R"({"CurrencyType":"HardCurrency","Amount":"3"})", 1},
                      RecordCase{"NumberCurrency", R"({"CurrencyType":2,"Amount":3})", 1},
                      RecordCase{"LowerCaseName", R"({"CurrencyType":"hardcurrency","Amount":3})", 1},
                      RecordCase{"Good", R"({"CurrencyType":"HardCurrency","Amount":3})", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TuningPrices, TheModelAndTheRemoteKeysShareOneDefault) {
    testing::CarsTestData cars;
    TuningDataModel model(cars.currencies);
    // Parses the default text independently of the model, so equal sizes show that the model drops
    // none of the default items.
    const engine::json::ParseResult parsed = engine::json::Parse(TuningDataModel::DefaultPricesJson());
    ASSERT_TRUE(parsed.Ok());
    EXPECT_EQ(parsed.value.size(), model.GetStoreTuningData().size());
    float price = 0.0f;
    ASSERT_NE(model.FindStoreTuningData("Wheel_11"), nullptr);
    EXPECT_TRUE(model.FindStoreTuningData("Wheel_11")->TryGetPrice(CurrencyType::SoftCurrency, price));
    EXPECT_FLOAT_EQ(price, 20000.0f);
    EXPECT_EQ(model.FindStoreTuningData("Wheel_99"), nullptr) << "an unknown item has no price";
}

}  // namespace
}  // namespace gameplay::cars
