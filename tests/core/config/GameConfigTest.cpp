/*
 * Covers loading the game's configuration, validating it and looking things up in it. The first
 * tests load the shipped assets and follow the names in them to real files; the next ones give the
 * loader a missing folder and a forbidden id, and expect a usable config with a list of problems.
 * The validation cases start from a minimal valid config and break one thing each. The remaining
 * tests build small configs in memory and fix the rules for prices, vehicles, scenes, sensitivity
 * and currencies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/config/GameConfigLoader.h"
#include "core/config/PricesConfig.h"
#include "core/localization/LocalizationTable.h"

namespace core::config {
namespace {

const std::filesystem::path kAssets = CP_ASSETS_DIR;

// The texts are a parameter because the loader needs them for the localized names in the data.
GameConfigLoader::Result LoadShippedConfig(const localization::LocalizationTable& texts) {
    return GameConfigLoader(kAssets / "config", texts).Load();
}

TEST(GameConfigLoader, ShippedDataLoadsWithoutProblems) {
    const auto texts = localization::LocalizationTable::LoadDirectory(kAssets / "localization");
    // Calling front() on an empty list would be undefined, but the message is evaluated only when
    // the expectation fails, and then there is an entry.
    EXPECT_TRUE(texts.Problems().empty()) << texts.Problems().front();
    const GameConfigLoader::Result result = LoadShippedConfig(texts);
    // Reports the problems one by one, so a single run shows all the broken data and not just the
    // first entry.
    for (const std::string& problem : result.problems) ADD_FAILURE() << problem;

    const GameConfig& config = *result.config;
    EXPECT_EQ(config.ScenesConfig.MainMenuSceneName, "menu");
    EXPECT_EQ(config.ScenesConfig.SceneNameForMode("cube"), "mode_cube");
    EXPECT_EQ(config.ScenesConfig.SceneNameForMode("prey"), "mode_prey");
    ASSERT_FALSE(config.CarSelectionConfig->CarConfigs.empty());
    const CarConfig& starter = *config.CarSelectionConfig->CarConfigs.front();
    EXPECT_TRUE(starter.IsFree);
    EXPECT_EQ(starter.Name.Value(sdk::LanguageType::German), "Starter");
    EXPECT_EQ(starter.Name.Value(sdk::LanguageType::Russian), "Стартер");
    // Prices refer to the catalogue's own currency objects.
    const CarConfig& runner = *config.CarSelectionConfig->CarConfigs[1];
    EXPECT_EQ(runner.Price.front().CurrencyConfig, config.CurrencyConfigList->GetCurrencyConfig(CurrencyType::SoftCurrency));
    EXPECT_EQ(config.SettingsConfig->GraphicsQualityOptions.size(), 3u);
    EXPECT_FLOAT_EQ(config.AdReward, 2500.0f);
}

// The loader's own checks are not relied on here: the names are followed to files on disk, so a
// renamed scene or vehicle file is caught.
TEST(GameConfigLoader, ShippedDataNamesScenesAndVehiclesThatExist) {
    const auto texts = localization::LocalizationTable::LoadDirectory(kAssets / "localization");
    const GameConfigLoader::Result result = LoadShippedConfig(texts);
    const ScenesConfig& scenes = result.config->ScenesConfig;
    EXPECT_TRUE(std::filesystem::exists(kAssets / "scenes" / (scenes.MainMenuSceneName + ".json")));
    for (const GameModeInfoConfig& mode : scenes.GameModesInfo) {
        for (const SubModeInfo& subMode : mode.SubModes) {
            EXPECT_TRUE(std::filesystem::exists(kAssets / "scenes" / (subMode.SceneName + ".json"))) << subMode.SceneName;
        }
    }
    for (const auto& car : result.config->CarSelectionConfig->CarConfigs) {
        // Both ids are checked because SwitchAlternativeConfigs can put either one into use.
        for (const std::string& vehicle : {car->VehicleConfigId, car->AlternativeVehicleConfigId}) {
            EXPECT_TRUE(std::filesystem::exists(kAssets / "vehicles" / (vehicle + ".json"))) << car->ID << ": " << vehicle;
        }
    }
}

// A failed load still returns a config object, so callers can go on with the defaults. No modes
// are listed in it, so "cube" resolves to the default menu scene.
TEST(GameConfigLoader, MissingFolderKeepsInCodeDefaultsAndReports) {
    const localization::LocalizationTable texts;
    const GameConfigLoader::Result result =
        GameConfigLoader(std::filesystem::path(CP_TEST_BINARY_DIR) / "no_such_config", texts).Load();
    ASSERT_NE(result.config, nullptr);
    EXPECT_FALSE(result.problems.empty());
    EXPECT_FLOAT_EQ(result.config->ControlsConfig.MinZoom, 0.5f);
    EXPECT_FLOAT_EQ(result.config->ControlsConfig.TouchZoomMultiplier, 0.005f);
    EXPECT_EQ(result.config->ScenesConfig.SceneNameForMode("cube"), "menu");
}

TEST(GameConfigLoader, AssetIdsThatLeaveTheFolderAreRefused) {
    const std::filesystem::path dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "config_escape";
    std::filesystem::create_directories(dir);
    // The id is joined to a folder when it is resolved, so one with ".." could reach files outside
    // it.
    std::ofstream(dir / "game_config.json") << R"({"Version": 1, "SettingsConfig": "../secret"})";
    const localization::LocalizationTable texts;
    const GameConfigLoader::Result result = GameConfigLoader(dir, texts).Load();
    // The message must give the path of the field and the refused value, so that the faulty entry
    // can be found in the data.
    const bool named = std::any_of(result.problems.begin(), result.problems.end(), [](const std::string& p) {
        return p.find("GameConfig.SettingsConfig = \"../secret\"") != std::string::npos;
    });
    EXPECT_TRUE(named);
}

// The breaking step is a plain function pointer, so the lambdas in the table cannot capture
// anything. The expected text is a part of a message, not the whole of it.
struct ValidateCase {
    const char* name;
    void (*breakIt)(GameConfig&);
    const char* expectedField;
};

// The smallest config these tests rely on as valid: one currency, one slot and one free car. The
// cases depend on those counts, so adding a slot here would stop "MoreFreeCarsThanSlots" from
// breaking anything.
void AddValidBasics(GameConfig& config) {
    auto soft = std::make_shared<CurrencyConfig>(CurrencyConfig{CurrencyType::SoftCurrency, "", "soft"});
    config.CurrencyConfigList->Currencies = {soft};
    config.SettingsConfig->GraphicsQualityOptions = {localization::LocalizedString("a", "b", "c", "d")};
    config.CarSelectionConfig->SlotConfigs = {CarSlotConfig{"slot_0", {}, true}};
    auto car = std::make_shared<CarConfig>();
    car->ID = "car";
    car->VehicleConfigId = "vehicle";
    car->IsFree = true;
    car->Rarity = std::make_shared<ItemRarityConfig>();
    // Uses the same currency object as the list above, since currencies are compared by identity.
    car->SellingPrice = {PriceConfig(soft, 10.0f)};
    config.CarSelectionConfig->CarConfigs = {car};
}

class GameConfigValidate : public testing::TestWithParam<ValidateCase> {};

TEST_P(GameConfigValidate, NamesTheFieldAndRange) {
    GameConfig config;
    AddValidBasics(config);
    // Proves that the starting point is valid; without this, a problem found below could come from
    // the basics and not from the broken field.
    ASSERT_TRUE(config.Validate().empty()) << config.Validate().front();
    GetParam().breakIt(config);
    const std::vector<std::string> problems = config.Validate();
    ASSERT_FALSE(problems.empty());
    const bool named = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.find(GetParam().expectedField) != std::string::npos;
    });
    EXPECT_TRUE(named) << problems.front();
}

// A case should break a single rule. "ZoomOutOfOrder", for example, sets MaxZoom to 0.1, below the
// default MinZoom of 0.5, and leaves the rest valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameConfigValidate,
    testing::Values(
        ValidateCase{"NoSlots", [](GameConfig& c) { c.CarSelectionConfig->SlotConfigs.clear(); }, "SlotConfigs"},
        ValidateCase{"MoreFreeCarsThanSlots",
                     [](GameConfig& c) {
                         // The copy is free like the original, which makes two free cars for one
                         // slot. The new id keeps the duplicate-id rule out of the case.
                         auto second = std::make_shared<CarConfig>(*c.CarSelectionConfig->CarConfigs.front());
                         second->ID = "car2";
                         c.CarSelectionConfig->CarConfigs.push_back(second);
                     },
                     "free cars for regular slots"},
        ValidateCase{"DuplicateCarId",
                     [](GameConfig& c) {
                         // Keeps the id "car" on purpose. The copy is made not free and given a
                         // price, so neither the slot rule nor a missing price adds to the result.
                         auto second = std::make_shared<CarConfig>(*c.CarSelectionConfig->CarConfigs.front());
                         second->IsFree = false;
                         second->Price = second->SellingPrice;
                         c.CarSelectionConfig->CarConfigs.push_back(second);
                     },
                     "ID: must be unique"},
        ValidateCase{"PriceWithoutCurrency",
                     [](GameConfig& c) { c.CarSelectionConfig->CarConfigs.front()->SellingPrice.front().CurrencyConfig = nullptr; },
                     "SellingPrice[0].CurrencyConfig"},
        ValidateCase{"NegativePrice",
                     [](GameConfig& c) { c.CarSelectionConfig->CarConfigs.front()->SellingPrice.front().Price = -1.0f; },
                     "SellingPrice[0].Price = -1"},
        ValidateCase{"ZoomOutOfOrder", [](GameConfig& c) { c.ControlsConfig.MaxZoom = 0.1f; }, "ControlsConfig.MaxZoom"},
        ValidateCase{"SensitivityRange", [](GameConfig& c) { c.SettingsConfig->MaxCameraSensitivity = 0.0f; },
                     "SettingsConfig.MaxCameraSensitivity"},
        ValidateCase{"SellMultiplier",
                     [](GameConfig& c) { c.CarSelectionConfig->CarConfigs.front()->TuningSellPriceMultiplier = 2.0f; },
                     "TuningSellPriceMultiplier = 2: must be in [0, 1]"},
        ValidateCase{"EmptySceneName",
                     [](GameConfig& c) { c.ScenesConfig.GameModesInfo = {GameModeInfoConfig{{SubModeInfo{"cube", ""}}}}; },
                     "SubModes[0].SceneName"},
        ValidateCase{"DuplicateCurrency",
                     [](GameConfig& c) {
                         // Adds the same object a second time; uniqueness is about the currency
                         // type.
                         c.CurrencyConfigList->Currencies.push_back(c.CurrencyConfigList->Currencies.front());
                     },
                     "CurrencyType = SoftCurrency: must be unique"}),
    [](const testing::TestParamInfo<ValidateCase>& info) { return std::string(info.param.name); });

// With two prices in one currency the first wins: 100, not 200. A miss writes -1 to the output,
// unlike PricesConfig, which writes 0.
TEST(CarConfig, TryGetPriceTakesTheFirstEntryOfTheCurrencyOrMinusOne) {
    auto soft = std::make_shared<CurrencyConfig>(CurrencyConfig{CurrencyType::SoftCurrency, "", "soft"});
    CarConfig car;
    car.Price = {PriceConfig(soft, 100.0f), PriceConfig(soft, 200.0f)};
    float price = 0.0f;
    EXPECT_TRUE(car.TryGetPrice(CurrencyType::SoftCurrency, price));
    EXPECT_FLOAT_EQ(price, 100.0f);
    EXPECT_FALSE(car.TryGetPrice(CurrencyType::HardCurrency, price));
    EXPECT_FLOAT_EQ(price, -1.0f);
}

TEST(PricesConfig, AbsentCurrencyGivesFalseAndZero) {
    auto soft = std::make_shared<CurrencyConfig>(CurrencyConfig{CurrencyType::SoftCurrency, "", "soft"});
    auto otherSoft = std::make_shared<CurrencyConfig>(CurrencyConfig{CurrencyType::SoftCurrency, "", "soft2"});
    const PricesConfig prices({PriceConfig(soft, 7.0f)});
    // Starts at a value the lookup would not produce, so the later check proves that the output is
    // written even on a miss.
    float price = -5.0f;
    EXPECT_FALSE(prices.TryGetPrice(CurrencyType::Gears, price));
    EXPECT_FLOAT_EQ(price, 0.0f);
    EXPECT_EQ(prices.GetPrice(soft.get()), &prices.Prices.front());
    // Identity, not type: another soft-currency asset is not this price's currency.
    EXPECT_EQ(prices.GetPrice(otherSoft.get()), nullptr);
}

// Two cars are used so that a switch which handled just the first would fail. VehicleConfig()
// gives the id in use, and the two id fields must survive the switching for the way back to work.
TEST(CarSelectionConfig, SwitchingBackRestoresEveryNormalVehicle) {
    CarSelectionConfig selection;
    for (const char* id : {"a", "b"}) {
        auto car = std::make_shared<CarConfig>();
        car->VehicleConfigId = std::string(id) + "_normal";
        car->AlternativeVehicleConfigId = std::string(id) + "_alt";
        selection.CarConfigs.push_back(car);
    }
    selection.SwitchAlternativeConfigs(true);
    EXPECT_EQ(selection.CarConfigs[1]->VehicleConfig(), "b_alt");
    selection.SwitchAlternativeConfigs(false);
    EXPECT_EQ(selection.CarConfigs[0]->VehicleConfig(), "a_normal");
    EXPECT_EQ(selection.CarConfigs[1]->VehicleConfig(), "b_normal");
}

// Modes are searched in order and the first match wins: "b" is listed in both groups and gives
// scene_b, not scene_b_later.
TEST(ScenesConfig, UnknownModeIdGivesTheMenuScene) {
    ScenesConfig scenes;
    scenes.MainMenuSceneName = "menu";
    scenes.GameModesInfo = {GameModeInfoConfig{{SubModeInfo{"a", "scene_a"}, SubModeInfo{"b", "scene_b"}}},
                            GameModeInfoConfig{{SubModeInfo{"b", "scene_b_later"}}}};
    EXPECT_EQ(scenes.SceneNameForMode("b"), "scene_b");
    EXPECT_EQ(scenes.SceneNameForMode("zzz"), "menu");
}

// The check sits inside the handler because that is where the order shows: a listener that reads
// the field must already see the new value. The start value of -1 proves that the handler ran.
TEST(ControlsConfig, SetSensitivityStoresBeforeRaising) {
    ControlsConfig controls;
    float seen = -1.0f;
    engine::Connection connection = controls.SensitivityChanged.Connect([&](float value) {
        seen = value;
        EXPECT_FLOAT_EQ(controls.Sensitivity, value);
    });
    controls.SetSensitivity(1.25f);
    EXPECT_FLOAT_EQ(seen, 1.25f);
}

// The name must match the currency type's name exactly. A miss gives null in both lookups, by name
// and by type, so callers have to test the result.
TEST(CurrencyConfigList, LookupByNameIsCaseSensitive) {
    CurrencyConfigList list;
    list.Currencies = {std::make_shared<CurrencyConfig>(CurrencyConfig{CurrencyType::SoftCurrency, "", "soft"})};
    EXPECT_EQ(list.GetCurrencyConfig("softcurrency"), nullptr);
    EXPECT_EQ(list.GetCurrencyConfig("SoftCurrency"), list.Currencies.front());
    EXPECT_EQ(list.GetCurrencyConfig(CurrencyType::Gears), nullptr);
}

}  // namespace
}  // namespace core::config
