#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/CurrencyType.h"
#include "core/config/PriceConfig.h"
#include "core/modeservices/ITimeBasedRewardConfig.h"
#include "core/state/IMatchModeInfo.h"
#include "gameplay/match/CarPlayerConfig.h"
#include "gameplay/match/IBotCountProvider.h"
#include "gameplay/match/RatingRewardConfig.h"
#include "gameplay/match/ResurrectionConfig.h"
#include "gameplay/match/RespawnConfig.h"
#include "gameplay/match/SpawningModeConfig.h"

namespace gameplay::match {

// One match mode's designer data (config/modes/<id>.json). Also what the match state needs
// of the running mode, and the bot count the spawn points are built for.
class BaseGameModeConfig : public IBotCountProvider, public core::state::IMatchModeInfo {
public:
    std::string SceneName;
    bool SelectCar = true;
    bool ShowControlsHint = false;
    bool IsFree = false;
    std::vector<core::config::PriceConfig> GameModePrices;
    std::string ID;
    std::string Name;
    float MaximumCurrencyReward = 0.0f;
    core::config::CurrencyType RewardType = core::config::CurrencyType::SoftCurrency;
    ::gameplay::match::ResurrectionConfig ResurrectionConfig;
    // Seconds of the end banner.
    float TimeBeforeWinSeconds = 1.5f;
    float TimeBeforeLoseSeconds = 1.5f;
    // A car whose position drops below this height (metres) has fallen.
    float MinFallHeight = 0.0f;
    RespawnConfig BotsRespawnConfig;
    RespawnConfig PlayerRespawnConfig;
    // Unscaled seconds after a touch by the player in which a fall counts as a knock-off.
    float KnockOffTime = 5.0f;
    bool EnableSkidMarks = true;
    bool EnableBotSkidMarks = false;
    bool EnablePlayerAudio = true;
    bool EnableBotAudio = true;
    float PlayerKnockbackForce = 50.0f;
    std::shared_ptr<BasePlayerConfig> PlayerConfig;
    int BotCountValue = 0;
    std::shared_ptr<BaseSpawningModeConfig> SpawningModeConfig;
    std::shared_ptr<::gameplay::match::RatingRewardConfig> RatingRewardConfig;

    int BotCount() const override { return BotCountValue; }
    std::string_view ModeId() const override { return ID; }
    float TimeBeforeWin() const override { return TimeBeforeWinSeconds; }
    float TimeBeforeLose() const override { return TimeBeforeLoseSeconds; }
};

// A race mode: a finish line and a reward by finishing time.
class TimeBasedGameModeConfig : public BaseGameModeConfig, public core::modeservices::ITimeBasedRewardConfig {
public:
    float DefeatRewardValue = 50.0f;
    core::utilities::MinMaxFloat MinMaxRewardValue{100.0f, 400.0f};
    core::utilities::MinMaxFloat MinMaxRewardTimeValue{180.0f, 60.0f};

    float DefeatReward() const override { return DefeatRewardValue; }
    core::utilities::MinMaxFloat MinMaxReward() const override { return MinMaxRewardValue; }
    core::utilities::MinMaxFloat MinMaxRewardTime() const override { return MinMaxRewardTimeValue; }
};

}  // namespace gameplay::match
