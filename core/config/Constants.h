#pragma once

#include <string_view>

namespace core::config {

// Literals shared across the game.
struct Constants {
    // Prefix of special car-slot ids: "specialslot0", "specialslot1", ...
    static constexpr std::string_view SPECIAL_SLOT_BASE_ID = "specialslot";
    static constexpr std::string_view MUSIC_VOLUME_PARAMETER = "MusicVolume";
    static constexpr std::string_view EFFECTS_VOLUME_PARAMETER = "SfxVolume";
    static constexpr std::string_view LEVEL_TAG = "Level";
    static constexpr std::string_view PLAYER_TAG = "Player";
    static constexpr std::string_view BOT_TAG = "Bot";
    static constexpr std::string_view COLLECTABLE_TAG = "Collectable";
    static constexpr int NULL_INDEX = -1;
    // Separates the parts of saved tuning strings.
    static constexpr char SAVE_SEPARATOR = '|';
    static constexpr std::string_view DONATE_METRICA_NAME = "Payment";
    static constexpr std::string_view DAILY_REWARDS_METRICA_NAME = "DailyRewards";
    // Used when nothing is saved yet.
    static constexpr bool DEFAULT_SHADOWS = true;
    static constexpr float DEFAULT_VOLUME = 0.33f;
};

}  // namespace core::config
