/*
 * Copies the changes announced by the models and the quest bus into the shared Data store. The
 * constructor subscribes one handler per event; most write their keys and save at once. SaveQuest
 * writes its values but only raises questsNeedSave_, which Tick or an explicit flush later turns
 * into a single save. An immediate save from another handler leaves that flag up, so the pending
 * flush still runs.
 */
#include "core/save/DataSaveController.h"

#include <spdlog/spdlog.h>

#include "core/save/SaveKeys.h"

namespace core::save {
namespace {

// Compares addresses, not contents: a copy of a listed quest gives -1, and a null entry never
// matches. The index becomes part of the save key, so reordering a quest list would attach saved
// progress to other quests.
int IndexOf(const std::vector<std::shared_ptr<progressionservices::BaseQuestConfig>>& quests,
            const progressionservices::BaseQuestConfig& quest) {
    for (std::size_t i = 0; i < quests.size(); ++i) {
        if (quests[i].get() == &quest) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

DataSaveController::DataSaveController(std::shared_ptr<currency::CurrencyModel> currency,
                                       std::shared_ptr<progressionservices::FortuneWheelModel> fortuneWheel,
                                       std::shared_ptr<progressionservices::DailyRewardsModel> dailyRewards,
                                       std::shared_ptr<menuservices::DonateStoreModel> donateStore,
                                       std::shared_ptr<LoginDateModel> loginDate,
                                       std::shared_ptr<gameplayevents::QuestEventBus> questEvents,
                                       std::shared_ptr<const progressionservices::QuestsConfig> questsConfig,
                                       std::shared_ptr<localization::LanguageUpdater> languageUpdater,
                                       std::shared_ptr<Data> data, std::shared_ptr<const engine::Clock> clock)
    : currency_(std::move(currency)),
      fortuneWheel_(std::move(fortuneWheel)),
      dailyRewards_(std::move(dailyRewards)),
      donateStore_(std::move(donateStore)),
      loginDate_(std::move(loginDate)),
      questEvents_(std::move(questEvents)),
      questsConfig_(std::move(questsConfig)),
      languageUpdater_(std::move(languageUpdater)),
      data_(std::move(data)),
      clock_(std::move(clock)) {
    // The event sources are dereferenced from here on and must not be null. Each handler holds a
    // raw this, so the connections must be cleared before the controller goes away.
    connections_.Add(languageUpdater_->LanguageChanged.Connect([this](sdk::LanguageType, int index) {
        data_->SetInt(SaveKeys::SettingLanguage, index);
        SaveNow();
    }));
    connections_.Add(currency_->CurrencyAmountChanged.Connect([this](config::CurrencyType type, float amount) {
        // The key is built from the currency's name, so after a renaming the amount saved under
        // the old name would no longer be found.
        data_->SetFloat(SaveKeys::Currency(config::ToName(type)), amount);
        SaveNow();
    }));
    connections_.Add(fortuneWheel_->NextWheelSpinTimeUpdated.Connect([this](const engine::json::DateTime& time) {
        data_->SetObject(SaveKeys::NextFortuneWheelSpinTime, time);
        SaveNow();
    }));
    connections_.Add(dailyRewards_->DailyRewardInfoUpdated.Connect(
        [this](const engine::json::DateTime& nextClaim, int day, const std::string& rewardId) {
            // The next claim time, the day and the claimed mark are all written before the one
            // save, so no save made here holds only part of a claim.
            data_->SetObject(SaveKeys::NextDailyRewardClaimTime, nextClaim);
            data_->SetInt(SaveKeys::LastClaimedDailyRewardId, day);
            data_->SetBool(SaveKeys::ClaimedDailyReward(rewardId), true);
            SaveNow();
        }));
    connections_.Add(donateStore_->OnePackPurchased.Connect([this](const menuservices::DonatePackConfig& pack) {
        data_->SetBool(SaveKeys::DonatePack(pack.PackId), true);
        SaveNow();
    }));
    connections_.Add(loginDate_->LoginDateUpdated.Connect([this](const engine::json::DateTime& date) {
        data_->SetObject(SaveKeys::LastLoginDate, date);
        SaveNow();
    }));
    connections_.Add(questEvents_->SaveGlobalQuestRequest.Connect(
        [this](const progressionservices::BaseQuestConfig& quest) { SaveQuest(quest, true); }));
    connections_.Add(questEvents_->SaveDailyQuestRequest.Connect(
        [this](const progressionservices::BaseQuestConfig& quest) { SaveQuest(quest, false); }));
    connections_.Add(questEvents_->SaveAllDailyQuestsRequest.Connect([this] {
        const auto& daily = questsConfig_->DailyQuests;
        for (std::size_t i = 0; i < daily.size(); ++i) {
            // Empty entries are skipped but keep their position: in a list of quest, null, quest,
            // the last one is written under index 2, matching what IndexOf gives SaveQuest.
            if (daily[i]) WriteDailyQuest(static_cast<int>(i), *daily[i]);
        }
        SaveNow();
    }));
    connections_.Add(questEvents_->SaveDailyQuestResetTimeRequest.Connect([this](const engine::json::DateTime& time) {
        data_->SetObject(SaveKeys::LastDailyQuestResetTime, time);
        SaveNow();
    }));
    connections_.Add(questEvents_->SaveSelectedDailyQuestIdRequest.Connect([this](int index) {
        data_->SetInt(SaveKeys::SelectedDailyQuestId, index);
        SaveNow();
    }));
}

void DataSaveController::Tick() {
    if (!questsNeedSave_) return;
    // The interval runs from the last flush, not from the first waiting change. With an interval
    // of 1.0 and a flush at 10.0, progress marked at 10.3 waits until 11.0, while progress marked
    // at 15.0 goes out on the next tick.
    if (clock_->UnscaledTime() - lastQuestSaveTime_ < static_cast<double>(questsConfig_->QuestSaveInterval)) return;
    FlushPendingQuestSaves();
}

void DataSaveController::FlushPendingQuestSaves() {
    if (!questsNeedSave_) return;
    // Lowered before saving, so a quest request raised during the save would mark the store again
    // and get its own flush.
    questsNeedSave_ = false;
    lastQuestSaveTime_ = clock_->UnscaledTime();
    SaveNow();
}

// A repeated call finds the flag down and saves nothing more.
void DataSaveController::Dispose() {
    FlushPendingQuestSaves();
    connections_.Clear();
}

void DataSaveController::SaveQuest(const progressionservices::BaseQuestConfig& quest, bool global) {
    const auto& quests = global ? questsConfig_->GlobalQuests : questsConfig_->DailyQuests;
    const int index = IndexOf(quests, quest);
    // Refused before any write, since an index of -1 would produce a key that belongs to no quest.
    if (index < 0) {
        spdlog::error("Quest save refused: the quest is not one of the {} quests of QuestsConfig", global ? "global" : "daily");
        return;
    }
    if (global) {
        data_->SetInt(SaveKeys::GlobalQuestCurrentStage(index), quest.CurrentStageIndex());
        data_->SetFloat(SaveKeys::GlobalQuestCurrentStageProgress(index), quest.CurrentStageProgress());
    } else {
        WriteDailyQuest(index, quest);
    }
    // The store already holds the new values; only the save is put off, so several changes within
    // one interval share a save and the latest values win. lastQuestSaveTime_ stays untouched,
    // otherwise steady progress would keep postponing the flush.
    questsNeedSave_ = true;
}

// Leaves saving to the caller: SaveQuest defers it, while the handler for all daily quests saves
// once after its loop.
void DataSaveController::WriteDailyQuest(int index, const progressionservices::BaseQuestConfig& quest) {
    data_->SetInt(SaveKeys::DailyQuestCurrentStage(index), quest.CurrentStageIndex());
    data_->SetFloat(SaveKeys::DailyQuestCurrentStageProgress(index), quest.CurrentStageProgress());
}

}  // namespace core::save
