#pragma once

#include <string>
#include <string_view>

namespace core::save {

// The save keys of the core and of the features it saves for. Stored formats never change:
// saves of earlier builds must keep loading. Features that land later add their own keys
// next to their save controllers.
struct SaveKeys {
    static constexpr std::string_view SaveVersion = "SaveVersion";  // int
    static constexpr std::string_view EquippedSlot = "EquippedSlot";  // string
    static constexpr std::string_view LastLoginDate = "LastLoginDate";  // JSON date-time
    static constexpr std::string_view GameStats = "GameStats";  // JSON
    static constexpr std::string_view CoreLoopData = "CoreLoopData";  // JSON
    static constexpr std::string_view ReviewData = "ReviewData";  // JSON
    static constexpr std::string_view SettingLanguage = "Setting_Language";  // int, -1 = device language
    static constexpr std::string_view NextDailyRewardClaimTime = "NextDailyRewardClaimTime";  // JSON date-time
    static constexpr std::string_view LastClaimedDailyRewardId = "LastClaimedDailyRewardId";  // int day number
    static constexpr std::string_view NextFortuneWheelSpinTime = "NextFortuneWheelSpinTime";  // JSON date-time
    static constexpr std::string_view LastDailyQuestResetTime = "LastDailyQuestResetTime";  // JSON date-time
    static constexpr std::string_view SelectedDailyQuestId = "SelectedDailyQuestId";  // int

    // float
    static std::string Currency(std::string_view typeName) { return "Currency_" + std::string(typeName); }
    // JSON CarSlot
    static std::string CarSlot(std::string_view slotId) { return "CarSlot_" + std::string(slotId); }
    // bool
    static std::string ClaimedDailyReward(std::string_view rewardId) { return "ClaimedDailyReward_" + std::string(rewardId); }
    // bool
    static std::string DonatePack(std::string_view packId) { return "DonatePack_" + std::string(packId); }
    // int stage index, float stage progress
    static std::string DailyQuestCurrentStage(int i) { return "DailyQuestCurrentStage_" + std::to_string(i); }
    static std::string DailyQuestCurrentStageProgress(int i) { return "DailyQuestCurrentStageProgress_" + std::to_string(i); }
    static std::string GlobalQuestCurrentStage(int i) { return "GlobalQuestCurrentStage_" + std::to_string(i); }
    static std::string GlobalQuestCurrentStageProgress(int i) { return "GlobalQuestCurrentStageProgress_" + std::to_string(i); }
    // bool
    static std::string Collectable(std::string_view id) { return "Collectable_" + std::string(id); }
};

}  // namespace core::save
