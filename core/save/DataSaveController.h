#pragma once

#include <memory>

#include "core/Data.h"
#include "core/currency/CurrencyModel.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/localization/LanguageUpdater.h"
#include "core/menuservices/DonateStoreModel.h"
#include "core/progressionservices/DailyRewardsModel.h"
#include "core/progressionservices/QuestsConfig.h"
#include "core/save/LoginDateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/loop/Clock.h"

namespace core::save {

// The shared save controller of the global scope: on each model event it writes that model's
// keys and flushes at once. Per-quest progress is the exception: its writes only mark the
// store dirty, and Tick flushes at most once per QuestsConfig::QuestSaveInterval of real
// time; the app also flushes it on a clean exit and when the window loses focus. The
// settings keys are written by the settings' own save controller.
class DataSaveController : public engine::di::ITickable, public engine::di::IDisposable {
public:
    DataSaveController(std::shared_ptr<currency::CurrencyModel> currency,
                       std::shared_ptr<progressionservices::FortuneWheelModel> fortuneWheel,
                       std::shared_ptr<progressionservices::DailyRewardsModel> dailyRewards,
                       std::shared_ptr<menuservices::DonateStoreModel> donateStore, std::shared_ptr<LoginDateModel> loginDate,
                       std::shared_ptr<gameplayevents::QuestEventBus> questEvents,
                       std::shared_ptr<const progressionservices::QuestsConfig> questsConfig,
                       std::shared_ptr<localization::LanguageUpdater> languageUpdater, std::shared_ptr<Data> data,
                       std::shared_ptr<const engine::Clock> clock);

    void Tick() override;
    // Writes the quest progress waiting for its interval now; a no-op when none waits.
    void FlushPendingQuestSaves();
    void OnApplicationQuit() { FlushPendingQuestSaves(); }
    void OnFocusLost() { FlushPendingQuestSaves(); }
    bool QuestsNeedSave() const { return questsNeedSave_; }
    // Flushes what waits, then stops listening.
    void Dispose() override;

private:
    void SaveQuest(const progressionservices::BaseQuestConfig& quest, bool global);
    void WriteDailyQuest(int index, const progressionservices::BaseQuestConfig& quest);
    void SaveNow() { data_->Save(); }

    std::shared_ptr<currency::CurrencyModel> currency_;
    std::shared_ptr<progressionservices::FortuneWheelModel> fortuneWheel_;
    std::shared_ptr<progressionservices::DailyRewardsModel> dailyRewards_;
    std::shared_ptr<menuservices::DonateStoreModel> donateStore_;
    std::shared_ptr<LoginDateModel> loginDate_;
    std::shared_ptr<gameplayevents::QuestEventBus> questEvents_;
    std::shared_ptr<const progressionservices::QuestsConfig> questsConfig_;
    std::shared_ptr<localization::LanguageUpdater> languageUpdater_;
    std::shared_ptr<Data> data_;
    std::shared_ptr<const engine::Clock> clock_;
    engine::ConnectionList connections_;
    // Real seconds since the app started.
    double lastQuestSaveTime_ = 0.0;
    bool questsNeedSave_ = false;
};

}  // namespace core::save
