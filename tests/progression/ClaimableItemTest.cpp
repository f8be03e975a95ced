/*
 * Reads reward items from JSON against a small catalogue of one currency and one car, then checks
 * the name and picture shown for them. Input that cannot be read must give a null item and exactly
 * one problem text, which begins with the path the caller passed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/items/ClaimableItemDisplay.h"
#include "progression/items/ClaimableItemReader.h"

namespace {

using progression::items::ClaimableItemDisplay;
using progression::items::ClaimableItemReader;

struct Catalogue {
    Catalogue() {
        auto soft = std::make_shared<core::config::CurrencyConfig>();
        soft->Type = core::config::CurrencyType::SoftCurrency;
        soft->CurrencySprite = "icon_soft";
        currencies.Currencies.push_back(soft);
        auto car = std::make_shared<core::config::CarConfig>();
        car->ID = "car_runner";
        // One text per language; asking for German must give the third.
        car->Name = {"Бегун", "Runner", "Läufer", "Coureur"};
        cars.CarConfigs.push_back(car);
    }
    core::config::CurrencyConfigList currencies;
    core::config::CarSelectionConfig cars;
};

TEST(ClaimableItemTest, ItemsShowTheirAmountOrNameAndCurrencyItemsTheCurrencysPicture) {
    Catalogue data;
    std::vector<std::string> problems;
    auto coins = ClaimableItemReader::Read(nlohmann::json::parse(R"({"Currency":"SoftCurrency","Amount":0.5})"),
                                           data.currencies, &data.cars, "reward", problems);
    auto car = ClaimableItemReader::Read(nlohmann::json::parse(R"({"Car":"car_runner"})"), data.currencies, &data.cars,
                                         "reward", problems);
    ASSERT_TRUE(problems.empty());
    // A currency item shows its amount as its name, while its picture comes from the catalogue
    // entry of that currency.
    EXPECT_EQ(ClaimableItemDisplay::ItemDisplayName(coins.get(), core::sdk::LanguageType::English), "0.5");
    EXPECT_EQ(ClaimableItemDisplay::ItemSprite(coins.get()), "icon_soft");
    EXPECT_EQ(ClaimableItemDisplay::ItemDisplayName(car.get(), core::sdk::LanguageType::German), "Läufer");
    // A null item gives an empty name instead of failing.
    EXPECT_EQ(ClaimableItemDisplay::ItemDisplayName(nullptr, core::sdk::LanguageType::English), "");
    EXPECT_EQ(ClaimableItemDisplay::PlainNumber(150.0f), "150");
    EXPECT_EQ(ClaimableItemDisplay::PlainNumber(2.5f), "2.5");
    // Large whole numbers must not switch to exponent form.
    EXPECT_EQ(ClaimableItemDisplay::PlainNumber(100000.0f), "100000");
}

TEST(ClaimableItemTest, UnknownCurrenciesCarsAndShapesAreNamedProblems) {
    Catalogue data;
    // In order: a currency in the wrong letter case, a negative amount, a car missing from the
    // catalogue, an object with no known key, and a value that is no object.
    for (const char* text : {R"({"Currency":"softcurrency","Amount":5})", R"({"Currency":"SoftCurrency","Amount":-1})",
                             R"({"Car":"car_nope"})", R"({"Thing":1})", R"(7)"}) {
        std::vector<std::string> problems;
        EXPECT_EQ(ClaimableItemReader::Read(nlohmann::json::parse(text), data.currencies, &data.cars, "stage.Reward", problems),
                  nullptr)
            << text;
        ASSERT_EQ(problems.size(), 1u) << text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(problems[0].rfind("stage.Reward", 0), 0u) << problems[0];
    }
}

}  // namespace
