#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/progressionservices/QuestType.h"
#include "core/state/StateEnums.h"
#include "services/analytics/RewardSource.h"
#include "services/analytics/WindowInteraction.h"

namespace services::analytics {

// The game's one place that names analytics events. Every event goes to all providers of the
// layer's fan-out. A value outside the catalogue's conversions is logged and the event dropped;
// nothing throws into the game. `purchaseInfo` is the grant's analytics text
// ("specific_daily_reward_free", ...). Main thread only.
class AnalyticsService {
public:
    static void SendLevelStart(std::string_view modeId, int totalGamesPlayed);
    static void SendLevelFinish(std::string_view modeId, int totalGamesPlayed, core::state::MatchResultAnalytic result,
                                float realPlayTimeSeconds, int progressPercent, int adContinuesUsed);
    static void SendLevelPlaytime(std::string_view modeId);
    static void SendCarUnlock(std::string_view carId, std::string_view purchaseInfo);
    static void SendCaseReceive(RewardSource source, std::string_view caseId, std::string_view purchaseInfo, int amount);
    static void SendCaseReward(std::string_view caseId, std::string_view rewardId);
    static void SendBonus(int bonusId);
    static void SendQuestComplete(std::string_view questId, core::progressionservices::QuestType questType);
    static void SendQuestRewardClaimed(std::string_view questId, core::progressionservices::QuestType questType);
    static void SendDailyReward(int dayNumber);
    static void SendRewardTrail(std::string_view collectedItem);

    // At most one "action" between an open and the following close; false when nothing went out.
    static bool SendWindowInteraction(std::string_view windowName, WindowInteraction interaction,
                                      WindowInteraction allowedInteractions);
    static void SendRewardTrail(WindowInteraction interaction);
    static void SendGarage(WindowInteraction interaction);
    static void SendTuning(WindowInteraction interaction);
    static void SendQuests(WindowInteraction interaction);
    static void SendCaseStore(WindowInteraction interaction);
    static void SendDailyReward(WindowInteraction interaction);
    static void SendShop(WindowInteraction interaction, RewardSource openPoint);
    static void SendProfile(WindowInteraction interaction);
    static void SendGame(WindowInteraction interaction);

    // Forgets which windows reported an action (tests; a new run starts empty).
    static void ResetWindowState();
};

}  // namespace services::analytics
