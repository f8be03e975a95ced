/*
 * Joins a quest controller to the bus, the config, the store and a reward model, so that quest
 * tests can send events and read the results. A test fills config_ and any saved keys, calls
 * Start, enters a mode and then raises events on bus_. The controller answers with save and reward
 * requests, which the handlers connected in Start turn into store keys and entries in grants_.
 * Calendar time moves only when a test changes wall_.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/rewards/RewardsModel.h"
#include "core/save/SaveKeys.h"
#include "core/sdk/Time.h"
#include "core/utilities/RandomSource.h"
#include "engine/loop/Clock.h"
#include "engine/loop/WallClock.h"
#include "engine/store/PreferenceStore.h"
#include "gameplay/match/GameModeModel.h"
#include "progression/quests/QuestController.h"
#include "progression/quests/QuestsConfig.h"

namespace questtest {

using core::progressionservices::QuestKind;
using progression::quests::QuestConfig;
using progression::quests::QuestStageConfig;

// Quests, the bus and the controller over a store, a settable calendar and a reward hub
// that records what it is asked to grant. Each grant writes a balance and saves, as the
// currency's save controller does; the quest save requests write their keys without saving,
// as the deferred quest saves do.
class QuestFixture : public ::testing::Test {
protected:
    // Noon leaves room to move within the day: 10 hours later is still 10 March, 13 hours later is
    // 11 March.
    static constexpr auto kMarch10Noon = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours{12};

    // Later members are built from earlier ones: clock_ from this, time_ from clock_, and rewards_
    // from random_. Changing the order would pass on objects that do not exist yet.
    std::shared_ptr<engine::ManualWallClock> wall_ = std::make_shared<engine::ManualWallClock>(kMarch10Noon);
    engine::Clock clock_{wall_};
    std::shared_ptr<core::sdk::Time> time_ = std::make_shared<core::sdk::Time>(clock_);
    // Kept in memory by default; a test that needs a file must assign another store before Start.
    std::shared_ptr<core::Data> data_ = std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory());
    std::shared_ptr<core::gameplayevents::QuestEventBus> bus_ = std::make_shared<core::gameplayevents::QuestEventBus>();
    std::shared_ptr<progression::quests::QuestsConfig> config_ = std::make_shared<progression::quests::QuestsConfig>();
    std::shared_ptr<gameplay::match::GameModeModel> gameModes_ = std::make_shared<gameplay::match::GameModeModel>();
    // The fixed seed makes random quest draws repeat from run to run.
    std::shared_ptr<core::utilities::RandomSource> random_ = std::make_shared<core::utilities::RandomSource>(3);
    std::shared_ptr<core::rewards::RewardsModel> rewards_ = std::make_shared<core::rewards::RewardsModel>(random_);
    // Null until Start builds it, so events sent earlier reach no controller.
    std::unique_ptr<progression::quests::QuestController> controller_;
    // The IDs of the granted items, in the order they were asked for.
    std::vector<std::string> grants_;
    // Declared last and so destroyed first, before grants_ and data_, which the handlers use.
    engine::ConnectionList connections_;

    // Makes one stage for each number in the list, that number being the progress it requires.
    // Empty mode lists let the quest count everywhere.
    static std::shared_ptr<QuestConfig> Quest(std::string id, QuestKind kind, std::vector<float> stages,
                                              std::vector<std::string> allowed = {}, std::vector<std::string> excluded = {}) {
        auto quest = std::make_shared<QuestConfig>();
        quest->ID = std::move(id);
        quest->KindValue = kind;
        quest->AllowedGameModes = std::move(allowed);
        quest->ExcludedGameModes = std::move(excluded);
        for (float required : stages) {
            auto stage = std::make_shared<QuestStageConfig>();
            stage->RequiredProgress = required;
            auto reward = std::make_shared<core::rewards::ClaimableItemCurrencyConfig>();
            // The size is read before the stage is added, so numbering starts at 0: the first
            // reward of quest wins is wins_reward0.
            reward->ID = quest->ID + "_reward" + std::to_string(quest->Stages.size());
            stage->Reward = reward;
            quest->Stages.push_back(stage);
        }
        return quest;
    }

    // Connects the recording handlers first and builds the controller last, so requests it sends
    // during its own construction are caught as well. Config and saved keys have to be in place
    // before this call.
    void Start() {
        connections_ += rewards_->ClaimRewardRequest.Connect(
            [this](const std::shared_ptr<const core::rewards::ClaimableItemConfig>& item, const auto&, bool, bool, bool, bool) {
                // A missing item is recorded as the text null, so it shows up in comparisons
                // instead of crashing the handler.
                grants_.push_back(item ? item->ID : "null");
                // Stores the number of grants so far, not an amount of currency.
                data_->SetInt("Granted", static_cast<int>(grants_.size()));
                // This save also carries along quest keys that were set earlier without being
                // saved.
                data_->Save();
            });
        // Finds a quest by its address, not its ID, so the request must be about the very object
        // held in the config. The position found becomes part of the save key; -1 means it is not
        // in the list.
        auto index = [](const auto& list, const core::progressionservices::BaseQuestConfig& quest) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].get() == &quest) return static_cast<int>(i);
            }
            return -1;
        };
        connections_ += bus_->SaveGlobalQuestRequest.Connect([this, index](const auto& quest) {
            const int i = index(config_->GlobalQuests, quest);
            data_->SetInt(core::save::SaveKeys::GlobalQuestCurrentStage(i), quest.CurrentStageIndex());
            data_->SetFloat(core::save::SaveKeys::GlobalQuestCurrentStageProgress(i), quest.CurrentStageProgress());
        });
        connections_ += bus_->SaveDailyQuestRequest.Connect([this, index](const auto& quest) {
            const int i = index(config_->DailyQuests, quest);
            data_->SetInt(core::save::SaveKeys::DailyQuestCurrentStage(i), quest.CurrentStageIndex());
            data_->SetFloat(core::save::SaveKeys::DailyQuestCurrentStageProgress(i), quest.CurrentStageProgress());
        });
        connections_ += bus_->SaveDailyQuestResetTimeRequest.Connect([this](const engine::json::DateTime& time) {
            data_->SetObject(core::save::SaveKeys::LastDailyQuestResetTime, time);
        });
        connections_ += bus_->SaveSelectedDailyQuestIdRequest.Connect(
            [this](int i) { data_->SetInt(core::save::SaveKeys::SelectedDailyQuestId, i); });
        controller_ = std::make_unique<progression::quests::QuestController>(bus_, config_, gameModes_, rewards_, data_,
                                                                             time_, random_);
    }

    // Makes a new mode object on each call. Daily tests enter the same ID again to have the reset
    // date checked anew.
    void EnterMode(const std::string& id) {
        auto mode = std::make_shared<gameplay::match::BaseGameModeConfig>();
        mode->ID = id;
        gameModes_->UpdateGameMode(mode);
    }

    // Frame speeds in km/h, each frame reporting the previous one.
    void Drive(const std::vector<float>& speeds, float frameSeconds = 0.5f) {
        // Speeds 50, 61, 59 send two updates, 50 to 61 and 61 to 59. A list with fewer than two
        // speeds sends none.
        for (std::size_t i = 1; i < speeds.size(); ++i) bus_->UpdateSpeed(speeds[i - 1], speeds[i], frameSeconds);
    }
};

}  // namespace questtest
