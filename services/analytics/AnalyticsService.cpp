/*
 * Turns game happenings into named analytics events and sends them to all providers through
 * kalden::Analytics. Most methods build a JSON-like object of parameters and pass it to Send; enum
 * values are converted to text first, and one without a text is logged and nothing is sent. Window
 * events go through SendWindowInteraction instead, which filters by an allowed mask and keeps a
 * shared map of windows, so that repeated actions in one visit are reported once. That map lives
 * for the whole run unless ResetWindowState clears it.
 */
#include "services/analytics/AnalyticsService.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <spdlog/spdlog.h>

#include "services/analytics/MatchResultAnalyticText.h"
#include "services/kalden/Analytics.h"

namespace services::analytics {

namespace {

using kalden::EventValues;
constexpr std::int32_t kAll = kalden::AnalyticsProviderTypes::All;
// Masks over the WindowInteraction bits: 7 is open 1 + close 2 + action 4, and 3 is open and close
// without action.
constexpr int kAllInteractions = 7;
constexpr int kOpenClose = 3;

// Maps a window name to whether its action was already sent since it was opened. The transparent
// comparator lets find take a string_view without building a string.
std::map<std::string, bool, std::less<>>& WindowActions() {
    static std::map<std::string, bool, std::less<>> windows;
    return windows;
}

void Send(const char* name, EventValues values) { kalden::Analytics::SendEvent(kAll, name, values); }

// Returns void so that a void sender can log and leave in one statement, as in "return Drop(...)".
void Drop(std::string_view event, std::string_view why) {
    spdlog::error("analytics: event \"{}\" dropped: {}", event, why);
}

std::string Text(std::string_view s) { return std::string(s); }

// Whole seconds, clamped into the 32-bit range; NaN counts as 0.
std::int32_t WholeSeconds(float seconds) {
    // NaN fails the comparison and gives 0, and so does negative infinity; positive infinity gives
    // the largest 32-bit value.
    if (!std::isfinite(seconds)) return seconds > 0 ? std::numeric_limits<std::int32_t>::max() : 0;
    // Truncates toward zero, so 59.9 becomes 59 and -1.5 becomes -1. The work is done in double
    // because float cannot hold 2147483647 exactly, and the limits are tested before the cast
    // because converting an out-of-range value is undefined behaviour.
    const double whole = std::trunc(static_cast<double>(seconds));
    if (whole >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (whole <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

// Lets only Soft and Hard through to the core conversion; any other value yields no text and makes
// SendQuest drop the event.
std::optional<std::string_view> QuestTypeText(core::progressionservices::QuestType type) {
    using core::progressionservices::QuestType;
    if (type != QuestType::Soft && type != QuestType::Hard) return std::nullopt;
    return core::progressionservices::ToAnalyticString(type);
}

void SendQuest(const char* event, std::string_view questId, core::progressionservices::QuestType questType) {
    const std::optional<std::string_view> type = QuestTypeText(questType);
    if (!type) return Drop(event, "unknown quest type");
    EventValues v = EventValues::object();
    v["quest_name"] = Text(questId);
    v["quest_type"] = Text(*type);
    Send(event, std::move(v));
}

}  // namespace

void AnalyticsService::SendLevelStart(std::string_view modeId, int totalGamesPlayed) {
    EventValues v = EventValues::object();
    v["level_name"] = Text(modeId);
    v["level_count"] = static_cast<std::int32_t>(totalGamesPlayed);
    Send("level_start", std::move(v));
}

// The result is converted before anything is built, so a match result of None or an unknown value
// sends no event at all rather than one with a gap. The time goes out in whole seconds: 83.7 is
// sent as 83.
void AnalyticsService::SendLevelFinish(std::string_view modeId, int totalGamesPlayed,
                                       core::state::MatchResultAnalytic result, float realPlayTimeSeconds,
                                       int progressPercent, int adContinuesUsed) {
    const std::optional<std::string_view> resultText = ToAnalyticString(result);
    if (!resultText) return Drop("level_finish", "Unknown match result analytic");
    EventValues v = EventValues::object();
    v["level_name"] = Text(modeId);
    v["level_count"] = static_cast<std::int32_t>(totalGamesPlayed);
    v["result"] = Text(*resultText);
    v["time"] = WholeSeconds(realPlayTimeSeconds);
    v["progress"] = static_cast<std::int32_t>(progressPercent);
    v["continue"] = static_cast<std::int32_t>(adContinuesUsed);
    Send("level_finish", std::move(v));
}

void AnalyticsService::SendLevelPlaytime(std::string_view modeId) {
    EventValues v = EventValues::object();
    v["level_name"] = Text(modeId);
    Send("level_playtime", std::move(v));
}

void AnalyticsService::SendCarUnlock(std::string_view carId, std::string_view purchaseInfo) {
    EventValues v = EventValues::object();
    v["car_name"] = Text(carId);
    v["unlock_type"] = Text(purchaseInfo);
    Send("car_unlock", std::move(v));
}

void AnalyticsService::SendCaseReceive(RewardSource source, std::string_view caseId, std::string_view purchaseInfo,
                                       int amount) {
    // RewardSource::None is not an error here: it converts to an empty text, and the event goes
    // out with an empty case_point. Only a source without a text is dropped.
    const std::optional<std::string_view> point = RewardSourceText(source);
    if (!point) return Drop("case_receive", "unknown reward source");
    EventValues v = EventValues::object();
    v["case_point"] = Text(*point);
    v["case_name"] = Text(caseId);
    v["receive_type"] = Text(purchaseInfo);
    v["amount"] = static_cast<std::int32_t>(amount);
    Send("case_receive", std::move(v));
}

void AnalyticsService::SendCaseReward(std::string_view caseId, std::string_view rewardId) {
    EventValues v = EventValues::object();
    v["case_name"] = Text(caseId);
    v["reward_id"] = Text(rewardId);
    Send("case_reward", std::move(v));
}

void AnalyticsService::SendBonus(int bonusId) {
    EventValues v = EventValues::object();
    v["bonus_id"] = static_cast<std::int32_t>(bonusId);
    Send("bonus", std::move(v));
}

void AnalyticsService::SendQuestComplete(std::string_view questId, core::progressionservices::QuestType questType) {
    SendQuest("quest_complete", questId, questType);
}

void AnalyticsService::SendQuestRewardClaimed(std::string_view questId,
                                              core::progressionservices::QuestType questType) {
    SendQuest("quest_reward_claimed", questId, questType);
}

void AnalyticsService::SendDailyReward(int dayNumber) {
    EventValues v = EventValues::object();
    v["day"] = static_cast<std::int32_t>(dayNumber);
    Send("daily_reward", std::move(v));
}

// Sends one string instead of an object: an item "coins" goes out as "collect_coins".
void AnalyticsService::SendRewardTrail(std::string_view collectedItem) {
    kalden::Analytics::SendEvent(kAll, "reward_trail", "collect_" + Text(collectedItem));
}

// Filters, converts, updates the window's entry and then sends. For one window, open, action,
// action, close sends three events: the first action sets the flag, the second finds it set and
// returns false, and the close removes the entry so the next visit starts afresh.
bool AnalyticsService::SendWindowInteraction(std::string_view windowName, WindowInteraction interaction,
                                             WindowInteraction allowedInteractions) {
    // A plain bit test, so a disallowed interaction is skipped without a log: action 4 against
    // mask 3 gives 0. None is 0 and never passes. NoAction is 3 and does overlap both masks, but
    // it has no text and is logged and dropped below.
    if ((static_cast<int>(interaction) & static_cast<int>(allowedInteractions)) == 0) return false;
    const std::optional<std::string_view> text = ToAnalyticString(interaction);
    if (!text) {
        Drop(windowName, "Not specified window interaction");
        return false;
    }
    auto& windows = WindowActions();
    switch (interaction) {
        case WindowInteraction::Action: {
            // An action for a window with no entry adds one and is sent, so a missing open does
            // not lose it.
            auto [it, added] = windows.try_emplace(std::string(windowName), false);
            if (!added && it->second) return false;
            it->second = true;
            break;
        }
        // The close event is sent even when the window has no entry.
        case WindowInteraction::WindowClose:
            if (auto it = windows.find(windowName); it != windows.end()) windows.erase(it);
            break;
        // An existing entry is left untouched, so a second open without a close between does not
        // allow another action.
        case WindowInteraction::WindowOpen: windows.try_emplace(std::string(windowName), false); break;
        default: break;
    }
    kalden::Analytics::SendEvent(kAll, Text(windowName), Text(*text));
    return true;
}

namespace {
// The mask 7 is no named enumerator, but a scoped enum with int underneath can hold any int, so
// the cast is well defined.
WindowInteraction Allowed(int bits) { return static_cast<WindowInteraction>(bits); }
}  // namespace

void AnalyticsService::SendRewardTrail(WindowInteraction i) {
    SendWindowInteraction("reward_trail", i, Allowed(kAllInteractions));
}
void AnalyticsService::SendGarage(WindowInteraction i) { SendWindowInteraction("garage", i, Allowed(kAllInteractions)); }
void AnalyticsService::SendTuning(WindowInteraction i) { SendWindowInteraction("tuning", i, Allowed(kAllInteractions)); }
// Quests and profile allow only open and close; an action passed here is ignored silently.
void AnalyticsService::SendQuests(WindowInteraction i) { SendWindowInteraction("quests", i, Allowed(kOpenClose)); }
void AnalyticsService::SendCaseStore(WindowInteraction i) {
    SendWindowInteraction("case_store", i, Allowed(kAllInteractions));
}
void AnalyticsService::SendDailyReward(WindowInteraction i) {
    SendWindowInteraction("daily_reward", i, Allowed(kAllInteractions));
}
void AnalyticsService::SendProfile(WindowInteraction i) { SendWindowInteraction("profile", i, Allowed(kOpenClose)); }
void AnalyticsService::SendGame(WindowInteraction i) { SendWindowInteraction("game", i, Allowed(kAllInteractions)); }

// Sends two events named "shop" for each accepted interaction: first the window text, then an
// object with the open point. The source is checked first, so an unknown one stops both, and an
// action withheld as a repeat sends neither.
void AnalyticsService::SendShop(WindowInteraction interaction, RewardSource openPoint) {
    const std::optional<std::string_view> point = RewardSourceText(openPoint);
    if (!point) return Drop("shop", "unknown reward source");
    if (!SendWindowInteraction("shop", interaction, Allowed(kAllInteractions))) return;
    EventValues v = EventValues::object();
    v["open_point"] = Text(*point);
    Send("shop", std::move(v));
}

void AnalyticsService::ResetWindowState() { WindowActions().clear(); }

}  // namespace services::analytics
