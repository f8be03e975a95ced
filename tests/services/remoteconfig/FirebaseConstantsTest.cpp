/*
 * Checks the remote configuration keys in two ways. The first test walks the key table and reads
 * each key three times: with its default, with a valid override, and with a value of the wrong
 * type, which must give the default again. The second pins the contents of the JSON defaults, in
 * places down to the exact text. Both read through FirebaseConstants from a LocalRemoteConfig,
 * which must be given Defaults() before the first read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/LocalRemoteConfig.h"
#include "services/remoteconfig/FirebaseConstants.h"

namespace services::remoteconfig {
namespace {

using Json = nlohmann::json;

// One row per key. Rows are matched to FirebaseConstants::Keys() by position, so a new key needs
// its row at the same index.
struct KeyCase {
    const char* key;
    // A value of the key's type that differs from the default, and one of the wrong type.
    Json override;
    Json wrongType;
};

class FirebaseConstantsTest : public ::testing::Test {
protected:
    platform::LocalRemoteConfig remote;
    // Loaded here so that a test can read at once; the table test replaces the whole object for
    // each key.
    FirebaseConstantsTest() { remote.SetDefaults(FirebaseConstants::Defaults()); }

    // What a reader gets for the key, as text.
    std::string Read(const FirebaseConstants::Key& key) {
        switch (key.kind) {
            case FirebaseConstants::Kind::Bool:
                return FirebaseConstants::ReadBool(remote, key.name) ? "true" : "false";
            case FirebaseConstants::Kind::Double:
                // Dumping through Json gives the number as text, so that the three kinds can be
                // compared in the same way.
                return Json(FirebaseConstants::ReadDouble(remote, key.name)).dump();
            case FirebaseConstants::Kind::Json:
                return FirebaseConstants::ReadJsonText(remote, key.name);
        }
        // Reached only by a kind outside the three above; the function still has to return
        // something there.
        return {};
    }
};

TEST_F(FirebaseConstantsTest, EveryKeyReadsItsDefaultAnOverrideWinsAndAWrongTypeReadsAsTheDefault) {
    // Wrong types go beyond the JSON type of the value. "[1,2]" is text and parses, but it is an
    // array where an object is needed; "not json" and "{" do not parse; 12 and false are not text.
    // All of them must read as the default.
    const std::vector<KeyCase> cases = {
        {"new_car_configs_enabled", true, "yes"},
        {"ads_config", R"({"InterstitialAdDelay":60.0})", "[1,2]"},
        {"currency_win_multiplier", 2.5, "double"},
        {"currency_defeat_multiplier", 0.5, true},
        {"ads_banner_enabled", false, 7},
        {"menu_game_modes_selector", R"({"sumo":{"Priority":0}})", "not json"},
        {"push_enabled", true, "on"},
        {"car_prices", R"({"oka":{"CurrencyType":"Gears","Amount":1.0}})", 12},
        {"tuning_prices", R"({"bodyColor":[]})", "[]"},
        {"tutorial_config", R"({"Type":"Simple"})", false},
        {"daily_rewards", R"({"1":[]})", "{"},
        {"reward_chain", R"({})", 3.5},
    };
    // Stops the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(cases.size(), FirebaseConstants::Keys().size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const FirebaseConstants::Key& key = FirebaseConstants::Keys()[i];
        ASSERT_EQ(key.name, cases[i].key) << "keys are set in this order";
        const std::string name(key.name);
        // A new config for each key, so that the override and the wrong value of the previous key
        // cannot affect this one.
        platform::LocalRemoteConfig fresh;
        fresh.SetDefaults(FirebaseConstants::Defaults());
        remote = std::move(fresh);
        const std::string defaultRead = Read(key);
        if (key.kind == FirebaseConstants::Kind::Json) {
            EXPECT_EQ(defaultRead, key.defaultText) << name;
            // With exceptions turned off, parse returns a discarded value for bad text. That is
            // not an object, so the check fails with the key's name instead of ending the test
            // with a throw.
            EXPECT_TRUE(Json::parse(defaultRead, nullptr, false).is_object()) << name;
        } else if (key.kind == FirebaseConstants::Kind::Bool) {
            EXPECT_EQ(defaultRead, key.defaultText) << name;
        } else {
            // Compared as a number, since the default's written form need not match what dump
            // produces. The neutral multiplier is 1.
            EXPECT_EQ(Json::parse(defaultRead).get<double>(), 1.0) << name;
        }

        remote.SetRemoteValue(name, cases[i].override);
        const std::string overridden = Read(key);
        // Works only if the row's override differs from the default; otherwise an ignored override
        // would go unnoticed.
        EXPECT_NE(overridden, defaultRead) << name;
        // JSON overrides are handed on character for character, not parsed and written again.
        if (cases[i].override.is_string()) {
            EXPECT_EQ(overridden, cases[i].override.get<std::string>()) << name;
        }

        remote.SetRemoteValue(name, cases[i].wrongType);
        // The wrong value has replaced the override, so the read falls back to the default and not
        // to the last good value.
        EXPECT_EQ(Read(key), defaultRead) << name;
    }
}

TEST_F(FirebaseConstantsTest, TheJsonDefaultsHoldTheTablesExactly) {
    const auto parsed = [&](std::string_view name) { return Json::parse(FirebaseConstants::ReadJsonText(remote, name)); };
    // Compared as text, not as parsed JSON, so that field order and number format are pinned as
    // well.
    EXPECT_EQ(FirebaseConstants::ReadJsonText(remote, "tutorial_config"),
              R"({"Type":"None","ModeId":"cube","BotCount":10,"RoundCount":5})");
    EXPECT_EQ(FirebaseConstants::ReadJsonText(remote, "ads_config"),
              R"({"InterstitialAdFirstDelay":30.0,"InterstitialAdFirstDelayType":"Time","InterstitialAdDelay":30.0,)"
              R"("InterstitialAdDelayType":"Time","InterstitialAfterRewardDelay":30.0,)"
              R"("InterstitialAfterRewardDelayType":"Time","RewardAdFirstDelay":0.0,"RewardAdFirstDelayType":"Time",)"
              R"("RewardAdDelay":0.0,"RewardAdDelayType":"Time"})");

    // One entry per shipped car: mostly soft currency, one hard, one in gears, one not sold.
    const Json cars = parsed("car_prices");
    EXPECT_EQ(cars.size(), 6u);
    EXPECT_EQ(cars.at("car_starter"), Json::parse(R"({"CurrencyType":"SoftCurrency","Amount":8000.0})"));
    EXPECT_EQ(cars.at("car_brute").at("CurrencyType"), "HardCurrency");
    EXPECT_EQ(cars.at("car_rocket"), Json::parse(R"({"CurrencyType":"Gears","Amount":50.0})"));
    EXPECT_EQ(cars.at("car_tank").at("CurrencyType"), "None");
    // The text keeps the table's order and writes amounts with one decimal.
    const std::string carsText = FirebaseConstants::ReadJsonText(remote, "car_prices");
    // rfind with a start of 0 can match only at the beginning, which makes this a test of the
    // prefix. Parsed Json would not do here, since it sorts its keys and loses the order.
    EXPECT_EQ(carsText.rfind(R"({"car_starter":{"CurrencyType":"SoftCurrency","Amount":8000.0},"car_runner")", 0), 0u);

    const Json tuning = parsed("tuning_prices");
    EXPECT_EQ(tuning.size(), 37u);
    // An empty list is a valid entry: the part is in the table but has no price.
    EXPECT_TRUE(tuning.at("Wheel_1").empty());
    EXPECT_TRUE(tuning.at("Spoiler_NO").empty());
    // A part can have more than one price, here one in each of two currencies.
    EXPECT_EQ(tuning.at("Wheel_14"), Json::parse(R"([{"CurrencyType":"SoftCurrency","Amount":50000.0},)"
                                                 R"({"CurrencyType":"HardCurrency","Amount":25.0}])"));
    const std::string tuningText = FirebaseConstants::ReadJsonText(remote, "tuning_prices");
    // The quotes matter: a bare Wheel_1 would also match the start of Wheel_19 or Wheel_14. The
    // table is not in numerical order, and 19 comes before 1.
    EXPECT_LT(tuningText.find("Wheel_19"), tuningText.find("\"Wheel_1\""));
    EXPECT_LT(tuningText.find("Wheel_18"), tuningText.find("Wheel_20"));

    const Json modes = parsed("menu_game_modes_selector");
    EXPECT_EQ(modes.size(), 12u);
    EXPECT_EQ(modes.at("hunter"), Json::parse(R"({"Priority":11,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":60000.0})"));
    EXPECT_TRUE(modes.at("walltowall").at("IsFree").get<bool>());

    const Json daily = parsed("daily_rewards");
    EXPECT_EQ(daily.size(), 14u);
    EXPECT_EQ(daily.at("14"), Json::parse(R"([{"CurrencyType":"None","Amount":0.0}])"));

    const Json chains = parsed("reward_chain");
    EXPECT_EQ(chains.size(), 8u);
    // The expected amount for each reward of the first chain, where 0 also means that the currency
    // is "None". Reward 2 must be "Ad" with 2, reward 4 "None" with 0, and the last, reward 11,
    // "Ad" with 7.
    const std::vector<int> chain0 = {1, 0, 2, 1, 0, 3, 0, 3, 0, 4, 0, 7};
    const Json& prices = chains.at("rewardChain0").at("RewardPrices");
    for (int i = 0; i < 12; ++i) {
        const Json& price = prices.at("chain0_reward" + std::to_string(i)).at(0);
        EXPECT_EQ(price.at("CurrencyType"), chain0[i] == 0 ? "None" : "Ad") << i;
        EXPECT_EQ(price.at("Amount").get<double>(), chain0[i]) << i;
    }
    EXPECT_EQ(chains.at("rewardChain7").at("RewardPrices").at("chain7_reward11").at(0).at("Amount"), 8.0);
    // Seven days: 7 * 24 * 3600 = 604800.
    EXPECT_EQ(chains.at("rewardChain3").at("DurationSeconds"), 604800.0);
}

}  // namespace
}  // namespace services::remoteconfig
