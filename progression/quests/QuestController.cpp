/*
 * Counts gameplay events into quests and pays out their rewards. Value events from the bus go
 * first to the selected daily quest, then to the global quests, and both paths share the speed
 * check and the step that adds or overwrites stage progress. A daily quest is paid as soon as its
 * stage is full; a global stage waits until a claim arrives on the bus. A game mode change first
 * resets the daily quests if the calendar day differs and then checks the selection, which is also
 * checked when the bus asks for a new quest.
 */
#include "progression/quests/QuestController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "core/save/SaveKeys.h"
#include "services/analytics/AnalyticsService.h"

namespace progression::quests {

using core::gameplayevents::SpeedQuestInfo;
using services::analytics::AnalyticsService;

namespace {

// The tolerance is relative: 3 and 4 differ by 1, far above the 4e-6 allowed. The tiny floor lets
// 0 equal 0, since a purely relative limit would be 0 and 0 < 0 is false.
bool NearlyEqual(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::min());
}

// Finds the quest by address, which gives a changeable pointer without a cast; a quest outside the
// list gives null.
QuestConfig* AsQuest(const std::vector<std::shared_ptr<QuestConfig>>& list,
                     const core::progressionservices::BaseQuestConfig& quest) {
    for (const auto& candidate : list) {
        if (candidate.get() == &quest) return candidate.get();
    }
    return nullptr;
}

}  // namespace

QuestController::QuestController(std::shared_ptr<core::gameplayevents::QuestEventBus> bus,
                                 std::shared_ptr<QuestsConfig> config,
                                 std::shared_ptr<gameplay::match::GameModeModel> gameModes,
                                 std::shared_ptr<core::rewards::RewardsModel> rewards, std::shared_ptr<core::Data> data,
                                 std::shared_ptr<const core::sdk::Time> time,
                                 std::shared_ptr<core::utilities::RandomSource> random)
    : bus_(std::move(bus)),
      config_(std::move(config)),
      gameModes_(std::move(gameModes)),
      rewards_(std::move(rewards)),
      data_(std::move(data)),
      time_(std::move(time)),
      random_(std::move(random)) {
    // Saved state is loaded before the handlers connect, so no event is counted on top of progress
    // that is not loaded yet.
    const QuestDataLoader loader(config_);
    loader.LoadGlobalQuests(*data_);
    loader.LoadDailyQuests(*data_);
    connections_ += bus_->QuestValueProgress.Connect(
        [this](QuestKind kind, const QuestInfo& info) { OnQuestValueProgress(kind, info, false); });
    connections_ += bus_->QuestStageProgress.Connect(
        [this](const core::progressionservices::BaseQuestConfig& quest) { OnQuestStageProgress(quest); });
    connections_ += bus_->QuestValueProgressRewrite.Connect(
        [this](QuestKind kind, const QuestInfo& info) { OnQuestValueProgress(kind, info, true); });
    connections_ += bus_->ReadyToSelectNewDailyQuest.Connect([this] { CheckDailyQuest(); });
    connections_ += gameModes_->GameModeUpdated.Connect(
        [this](const std::shared_ptr<gameplay::match::BaseGameModeConfig>&) { OnGameModeUpdated(); });
}

void QuestController::OnGameModeUpdated() {
    // The reset comes first so that quests freed by a new day can be selected right away.
    CheckDailyQuestsReset();
    CheckDailyQuest();
}

bool QuestController::IsMainMenuMode() const {
    const auto& current = gameModes_->GameModeConfig();
    return current && current->ID == kMainMenuModeId;
}

bool QuestController::CheckAllowedGameModes(const QuestConfig& quest) const {
    const auto& current = gameModes_->GameModeConfig();
    auto listed = [&](const std::vector<std::string>& modes) {
        return current && std::find(modes.begin(), modes.end(), current->ID) != modes.end();
    };
    // A filled allow list decides alone. With no current mode nothing counts as listed: an allow
    // list then refuses and an exclude list accepts.
    if (!quest.AllowedGameModes.empty()) return listed(quest.AllowedGameModes);
    if (!quest.ExcludedGameModes.empty()) return !listed(quest.ExcludedGameModes);
    return true;
}

void QuestController::CheckDailyQuestsReset() {
    const engine::json::DateTime now = time_->CurrentDate();
    // With nothing stored, MinValue lies far from today, so the first run resets as well.
    const engine::json::DateTime last = data_->GetObject<engine::json::DateTime>(
        core::save::SaveKeys::LastDailyQuestResetTime, engine::json::DateTime::MinValue());
    // A stored date after today (the clock was set back) resets too, or the quests would stall
    // until the clock caught up.
    if (now.CalendarDaysSince(last) == 0) return;
    bus_->SaveDailyQuestResetTime(now);
    ResetDailyQuests();
}

void QuestController::ResetDailyQuests() {
    for (const auto& quest : config_->DailyQuests) {
        quest->SetCompleted(false);
        quest->StageIndex = 0;
        for (const auto& stage : quest->Stages) {
            stage->SetProgress(0.0f);
            stage->IsCompleted = false;
        }
    }
    bus_->SaveAllDailyQuests();
}

void QuestController::CheckDailyQuest() {
    QuestConfig* selected = config_->SelectedDailyQuest();
    // In the main menu a quest for other modes is kept, so a visit there does not cost the player
    // its progress.
    if (selected && !CheckAllowedGameModes(*selected) && !IsMainMenuMode()) {
        ResetCurrentDailyQuest();
        SelectNewDailyQuest();
    }
    // Read again because the branch above may have changed the selection.
    selected = config_->SelectedDailyQuest();
    if (selected && !selected->IsCompleted) {
        bus_->SaveSelectedDailyQuestId(config_->DailyIndexOf(selected));
        config_->SelectDailyQuest(selected);
        return;
    }
    SelectNewDailyQuest();
}

void QuestController::ResetCurrentDailyQuest() {
    QuestConfig* quest = config_->SelectedDailyQuest();
    if (!quest) return;
    quest->SetCompleted(false);
    // Must run before StageIndex goes to 0: CurrentStage follows the index, so otherwise a quest
    // at stage 2 would have stage 0 cleared instead.
    if (QuestStageConfig* stage = quest->CurrentStage()) {
        stage->IsCompleted = false;
        stage->SetProgress(0.0f);
    }
    quest->StageIndex = 0;
    bus_->SaveDailyQuest(*quest);
}

void QuestController::SelectNewDailyQuest() {
    std::vector<QuestConfig*> candidates;
    for (const auto& quest : config_->DailyQuests) {
        if (!quest->IsCompleted && !quest->Placeholder && CheckAllowedGameModes(*quest)) candidates.push_back(quest.get());
    }
    QuestConfig* choice = nullptr;
    if (!candidates.empty()) {
        choice = candidates[static_cast<std::size_t>(random_->Range(0, static_cast<int>(candidates.size()) - 1))];
        // A daily quest plays one randomly drawn stage: with 3 stages the index is 0 to 2.
        choice->StageIndex = random_->Range(0, static_cast<int>(choice->Stages.size()) - 1);
        bus_->SaveSelectedDailyQuestId(config_->DailyIndexOf(choice));
    } else {
        // Here -1 stands for no selected quest.
        bus_->SaveSelectedDailyQuestId(-1);
    }
    config_->SelectDailyQuest(choice);
}

void QuestController::OnQuestValueProgress(QuestKind kind, const QuestInfo& info, bool overwrite) {
    TryProgressDailyQuest(kind, info, overwrite);
    TryProgressGlobalQuests(kind, info, overwrite);
}

void QuestController::TryProgressDailyQuest(QuestKind kind, const QuestInfo& info, bool overwrite) {
    QuestConfig* quest = config_->SelectedDailyQuest();
    if (!quest || quest->Placeholder || quest->KindValue != kind || quest->IsCompleted || !CheckAllowedGameModes(*quest)) {
        return;
    }
    QuestStageConfig* stage = quest->CurrentStage();
    if (!stage) return;
    if (!TrySpecificQuestProgress(*quest, *stage, kind, info, overwrite)) {
        IncreaseStageProgress(*quest, *stage, core::gameplayevents::ProgressIncrementOf(info), overwrite);
    }
    if (!stage->IsCompleted) {
        bus_->SaveDailyQuest(*quest);
        return;
    }
    AnalyticsService::SendQuestRewardClaimed(quest->ID, quest->Type);
    // The grant and the completed quest reach the store together.
    auto batch = data_->Batch();
    // The drawn stage ends the whole quest; unlike a global quest it needs no claim and moves to
    // no next stage.
    quest->SetCompleted(true);
    rewards_->ClaimReward(stage->Reward, core::rewards::PurchaseInfo::Empty(), false, false, true);
    bus_->SaveDailyQuest(*quest);
    data_->Save();
}

void QuestController::TryProgressGlobalQuests(QuestKind kind, const QuestInfo& info, bool overwrite) {
    for (const auto& questPtr : config_->GlobalQuests) {
        QuestConfig& quest = *questPtr;
        QuestStageConfig* stage = quest.CurrentStage();
        if (quest.IsCompleted || quest.Placeholder || quest.KindValue != kind || !stage || !CheckAllowedGameModes(quest)) {
            continue;
        }
        // A full stage waits for its claim. An overwrite gets past this check, but
        // IncreaseStageProgress stops at a completed stage, so the quest is just saved again.
        if (!overwrite && stage->IsCompleted) continue;
        if (!TrySpecificQuestProgress(quest, *stage, kind, info, overwrite)) {
            IncreaseStageProgress(quest, *stage, core::gameplayevents::ProgressIncrementOf(info), overwrite);
        }
        bus_->SaveGlobalQuest(quest);
    }
}

// True means the kind was dealt with here, even if nothing was added; the caller must then skip
// the general increase.
bool QuestController::TrySpecificQuestProgress(QuestConfig& quest, QuestStageConfig& stage, QuestKind kind,
                                               const QuestInfo& info, bool overwrite) {
    const auto* speed = std::get_if<SpeedQuestInfo>(&info);
    switch (kind) {
        case QuestKind::ReachSpeed:
            // Counts the moment of crossing upwards: with a threshold of 100, going from 95 to 103
            // counts and from 103 to 110 does not; the speed has to drop below 100 first.
            if (speed && speed->PreviousSpeed < quest.RequiredSpeedKmh && quest.RequiredSpeedKmh <= speed->CurrentSpeed) {
                IncreaseStageProgress(quest, stage, speed->ProgressIncrement, overwrite);
            }
            return true;
        case QuestKind::KeepSpeedMinutes:
        case QuestKind::KeepSpeedSeconds:
            // Here the speed has to be held, so each report at or above the threshold passes on
            // its increment.
            if (speed && speed->CurrentSpeed >= quest.RequiredSpeedKmh) {
                IncreaseStageProgress(quest, stage, speed->ProgressIncrement, overwrite);
            }
            return true;
        default:
            return false;
    }
}

void QuestController::IncreaseStageProgress(QuestConfig& quest, QuestStageConfig& stage, float value, bool overwrite) {
    if (stage.IsCompleted) return;
    float progress = 0.0f;
    if (overwrite) {
        // A repeated total, such as an unchanged number of cars, stops here and leaves the stage
        // untouched.
        if (NearlyEqual(value, stage.Progress())) return;
        progress = value;
    } else {
        progress = stage.Progress() + value;
    }
    stage.SetProgress(progress);
    stage.IsCompleted = progress >= stage.RequiredProgress;
    if (stage.IsCompleted) AnalyticsService::SendQuestComplete(quest.ID, quest.Type);
    // Overshoot is cut off: 8 + 5 with 10 required completes the stage and is stored as 10, while
    // a result below 0 is stored as 0.
    stage.SetProgress(std::clamp(progress, 0.0f, stage.RequiredProgress));
}

void QuestController::OnQuestStageProgress(const core::progressionservices::BaseQuestConfig& base) {
    // Claims are for global quests; a daily quest is not found in this list and ends at the
    // warning.
    QuestConfig* quest = AsQuest(config_->GlobalQuests, base);
    QuestStageConfig* stage = quest ? quest->CurrentStage() : nullptr;
    if (!stage || quest->IsCompleted) {
        spdlog::warn("Quest claim ignored: not a global quest with a stage to claim");
        return;
    }
    // The grant and the new stage reach the store together.
    auto batch = data_->Batch();
    stage->IsCompleted = true;
    rewards_->ClaimReward(stage->Reward, core::rewards::PurchaseInfo::Empty(), false, false, true);
    AnalyticsService::SendQuestRewardClaimed(quest->ID, quest->Type);
    // With 3 stages a claim at index 0 or 1 moves on, and one at index 2 completes the quest.
    if (quest->StageIndex < static_cast<int>(quest->Stages.size()) - 1) {
        quest->NextStage();
        // Sent after NextStage: a handler such as the car count overwrites the current stage in
        // reply, and that has to be the new one, as a completed stage takes no progress.
        bus_->FinishQuestStageProgress(*quest);
    } else {
        quest->SetCompleted(true);
    }
    // Saved last, so the new stage index or the completed flag is included.
    bus_->SaveGlobalQuest(*quest);
    data_->Save();
}

}  // namespace progression::quests
