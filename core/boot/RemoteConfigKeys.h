#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace core::boot {

// The remote-configuration keys the core reads, and their in-code defaults. Later features
// add their keys to the defaults given to the remote-configuration initializer.
struct RemoteConfigKeys {
    static constexpr std::string_view kNewCarConfigsEnabled = "new_car_configs_enabled";
    static constexpr std::string_view kCurrencyWinMultiplier = "currency_win_multiplier";
    static constexpr std::string_view kCurrencyDefeatMultiplier = "currency_defeat_multiplier";
    static constexpr std::string_view kTutorialConfig = "tutorial_config";
    static constexpr std::string_view kTutorialConfigDefault =
        R"({"Type":"None","ModeId":"cube","BotCount":10,"RoundCount":5})";

    // Booleans and numbers as values, JSON records as their text.
    static nlohmann::json CoreDefaults();
};

}  // namespace core::boot
