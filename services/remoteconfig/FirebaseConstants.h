#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/IRemoteConfig.h"

namespace services::remoteconfig {

// The twelve remote-configuration keys and their in-code defaults, in the order they are
// set. Readers go through the Read functions, which give the default for a missing value
// and for one of the wrong type (a text where a boolean belongs, JSON that is no object).
struct FirebaseConstants {
    enum class Kind { Bool, Double, Json };
    struct Key {
        std::string_view name;
        Kind kind;
        // The default as its text: "true"/"false", a number, or compact JSON.
        std::string_view defaultText;
    };

    static constexpr std::string_view kNewCarConfigsEnabled = "new_car_configs_enabled";
    static constexpr std::string_view kAdsConfig = "ads_config";
    static constexpr std::string_view kCurrencyWinMultiplier = "currency_win_multiplier";
    static constexpr std::string_view kCurrencyDefeatMultiplier = "currency_defeat_multiplier";
    static constexpr std::string_view kAdsBannerEnabled = "ads_banner_enabled";
    static constexpr std::string_view kMenuGameModesSelector = "menu_game_modes_selector";
    static constexpr std::string_view kPushEnabled = "push_enabled";
    static constexpr std::string_view kCarPrices = "car_prices";
    static constexpr std::string_view kTuningPrices = "tuning_prices";
    static constexpr std::string_view kTutorialConfig = "tutorial_config";
    static constexpr std::string_view kDailyRewards = "daily_rewards";
    static constexpr std::string_view kRewardChain = "reward_chain";

    // Delay types of "ads_config"; a rewarded cooldown constant that nothing reads.
    static constexpr std::string_view kDelayTypeTime = "Time";
    static constexpr std::string_view kDelayTypeGames = "Games";
    static constexpr float kRewardedAdCooldown = 1.0f;

    static const std::array<Key, 12>& Keys();
    // Booleans and numbers as values, JSON as its text: what the initializer sets.
    static nlohmann::json Defaults();
    static const Key* Find(std::string_view name);

    static bool ReadBool(const platform::IRemoteConfig& remote, std::string_view name);
    static double ReadDouble(const platform::IRemoteConfig& remote, std::string_view name);
    // Compact JSON text of an object: the remote one when it is one, else the default.
    static std::string ReadJsonText(const platform::IRemoteConfig& remote, std::string_view name);
};

}  // namespace services::remoteconfig
