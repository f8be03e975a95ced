/*
 * Checks which key and format each model change gets in the preference store, and when the store
 * is flushed. One fixture wires models, an in-memory store and a hand-driven clock to a
 * DataSaveController; tests change a model or call the quest bus, then read the keys back.
 * Currency, language, reward, pack and login changes are flushed at once, while the progress of a
 * single quest waits for an interval counted in frame time. A second fixture runs a
 * LoginDateController per menu visit over the same bus and store, and counts the new days it
 * reports.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/save/DataSaveController.h"
#include "core/save/LoginDateController.h"

namespace core::save {
namespace {

using engine::json::DateTime;

// Stage and progress are plain fields, so a test decides exactly what a save has to write. The
// fixed kind does not matter to the quest keys checked here, which end in the quest's position in
// its list.
class FakeQuest : public progressionservices::BaseQuestConfig {
public:
    progressionservices::QuestKind Kind() const override { return progressionservices::QuestKind::GameModeWin; }
    int CurrentStageIndex() const override { return stage; }
    float CurrentStageProgress() const override { return progress; }
    int stage = 0;
    float progress = 0.0f;
};

class SaveFixture : public testing::Test {
protected:
    // The wall clock starts at 09:00 UTC with an offset of 3 * 3600 seconds, so local time is
    // 12:00 on 10 March 2026, twelve hours before local midnight. Members are initialised in
    // declaration order and several need an earlier one, such as clock_ from wall_ and language_
    // from *data_, so their declarations must not be reordered.
    SaveFixture()
        : wall_(std::make_shared<engine::ManualWallClock>(std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} +
                                                              std::chrono::hours{9},
                                                          3 * 3600)),
          clock_(std::make_shared<engine::Clock>(wall_)),
          data_(std::make_shared<Data>(engine::store::PreferenceStore::OpenInMemory())),
          currency_(std::make_shared<currency::CurrencyModel>(std::make_shared<config::CurrencyConfigList>(), data_)),
          wheel_(std::make_shared<progressionservices::FortuneWheelModel>()),
          daily_(std::make_shared<progressionservices::DailyRewardsModel>()),
          store_(std::make_shared<menuservices::DonateStoreModel>()),
          login_(std::make_shared<LoginDateModel>()),
          quests_(std::make_shared<gameplayevents::QuestEventBus>()),
          questsConfig_(std::make_shared<progressionservices::QuestsConfig>()),
          language_(std::make_shared<sdk::Language>(*data_, sdk::Language::kEnglishCode)),
          languageUpdater_(std::make_shared<localization::LanguageUpdater>(language_)) {
        for (int i = 0; i < 3; ++i) {
            // The configuration gets the same objects as dailyQuests_, so a quest changed by a
            // test is one the controller can find in the list.
            dailyQuests_.push_back(std::make_shared<FakeQuest>());
            questsConfig_->DailyQuests.push_back(dailyQuests_.back());
        }
        globalQuest_ = std::make_shared<FakeQuest>();
        // globalQuest_ sits second, so its keys end in _1 and an index wrongly stuck at 0 would be
        // noticed.
        questsConfig_->GlobalQuests = {std::make_shared<FakeQuest>(), globalQuest_};
        questsConfig_->QuestSaveInterval = 1.0f;
        // Built after the quest lists and the interval are filled in, so it never sees a half-made
        // configuration.
        controller_ = std::make_unique<DataSaveController>(currency_, wheel_, daily_, store_, login_, quests_, questsConfig_,
                                                           languageUpdater_, data_, clock_);
    }

    // Tells only that nothing is waiting to be written out; whether the right value was stored has
    // to be read from the key.
    bool Flushed() const { return !data_->Store().HasUnsavedChanges(); }
    // The clock moves before the tick, so the controller already sees this frame's time when it
    // decides whether the interval has passed.
    void Frame(float seconds) {
        clock_->BeginFrame(seconds);
        controller_->Tick();
    }

    std::shared_ptr<engine::ManualWallClock> wall_;
    std::shared_ptr<engine::Clock> clock_;
    std::shared_ptr<Data> data_;
    std::shared_ptr<currency::CurrencyModel> currency_;
    std::shared_ptr<progressionservices::FortuneWheelModel> wheel_;
    std::shared_ptr<progressionservices::DailyRewardsModel> daily_;
    std::shared_ptr<menuservices::DonateStoreModel> store_;
    std::shared_ptr<LoginDateModel> login_;
    std::shared_ptr<gameplayevents::QuestEventBus> quests_;
    std::shared_ptr<progressionservices::QuestsConfig> questsConfig_;
    std::shared_ptr<sdk::Language> language_;
    std::shared_ptr<localization::LanguageUpdater> languageUpdater_;
    std::vector<std::shared_ptr<FakeQuest>> dailyQuests_;
    std::shared_ptr<FakeQuest> globalQuest_;
    // Declared last and so destroyed first, while the fixture still holds the models, store and
    // clock it was given.
    std::unique_ptr<DataSaveController> controller_;
};

TEST_F(SaveFixture, CurrencyChangeWritesItsKeyAndFlushes) {
    currency_->AddCurrency(config::CurrencyType::SoftCurrency, 120.5f, true);
    EXPECT_FLOAT_EQ(data_->GetFloat("Currency_SoftCurrency"), 120.5f);
    EXPECT_EQ(data_->Store().KindOf("Currency_SoftCurrency"), engine::store::ValueKind::Float);
    EXPECT_TRUE(Flushed());
    // Spending must update the key just as earning does: 120.5 - 20.5 leaves 100.
    EXPECT_TRUE(currency_->TrySpendCurrency(config::CurrencyType::SoftCurrency, 20.5f));
    EXPECT_FLOAT_EQ(data_->GetFloat("Currency_SoftCurrency"), 100.0f);
}

TEST_F(SaveFixture, LanguageWritesTheDisplayIndex) {
    languageUpdater_->ChangeLanguage(sdk::LanguageType::French);
    // French is stored as 3, so renumbering the indexes would change what an already stored
    // setting means.
    EXPECT_EQ(data_->GetInt("Setting_Language"), 3);
    EXPECT_TRUE(Flushed());
}

TEST_F(SaveFixture, DailyRewardWheelPackAndLoginWriteTheirKeysInTheirFormats) {
    // A local time with a three-hour offset, which has to come back as +03:00 inside a quoted JSON
    // string.
    const DateTime next(2026, 3, 11, 9, 30, 0, 0, engine::json::DateTimeKind::Local, 3 * 3600);
    daily_->DailyRewardInfoUpdated(next, 2, "daily_2");
    EXPECT_EQ(data_->GetString("NextDailyRewardClaimTime"), "\"2026-03-11T09:30:00+03:00\"");
    EXPECT_EQ(data_->GetInt("LastClaimedDailyRewardId"), 2);
    // Each claimed reward has a key of its own, made from its id and holding the integer 1, apart
    // from the last claimed number 2.
    EXPECT_EQ(data_->Store().GetInt("ClaimedDailyReward_daily_2"), 1);
    wheel_->NextWheelSpinTimeUpdated(next);
    EXPECT_EQ(data_->GetString("NextFortuneWheelSpinTime"), "\"2026-03-11T09:30:00+03:00\"");
    store_->SetPackPurchased(menuservices::DonatePackConfig{"starter_pack"});
    EXPECT_TRUE(data_->GetBool("DonatePack_starter_pack"));
    // The minimum date is written without any offset suffix, unlike the local times above.
    login_->SetLastLoginDate(DateTime::MinValue());
    EXPECT_EQ(data_->GetString("LastLoginDate"), "\"0001-01-01T00:00:00\"");
    EXPECT_TRUE(Flushed());
}

// The interval is 1 second and is not restarted by a change. The change comes at 0.2 s; at 0.9 s
// nothing is flushed, and at 1.1 s the flush happens although only 0.9 s have passed since the
// change. Values are in the store at once; only the flush is deferred.
TEST_F(SaveFixture, QuestProgressWaitsForItsIntervalThenFlushesOnce) {
    globalQuest_->stage = 2;
    globalQuest_->progress = 0.75f;
    Frame(0.2f);
    quests_->SaveGlobalQuest(*globalQuest_);
    dailyQuests_[1]->progress = 3.0f;
    quests_->SaveDailyQuest(*dailyQuests_[1]);
    EXPECT_EQ(data_->GetInt("GlobalQuestCurrentStage_1"), 2);
    EXPECT_FLOAT_EQ(data_->GetFloat("GlobalQuestCurrentStageProgress_1"), 0.75f);
    EXPECT_FLOAT_EQ(data_->GetFloat("DailyQuestCurrentStageProgress_1"), 3.0f);
    EXPECT_FALSE(Flushed());
    Frame(0.7f);
    EXPECT_FALSE(Flushed());
    // An immediate flush elsewhere leaves the deferred one pending.
    currency_->AddCurrency(config::CurrencyType::Gears, 1.0f, true);
    // The currency flush has already written everything out, so Flushed() could not show the
    // pending state; the controller's own flag has to be asked.
    EXPECT_TRUE(controller_->QuestsNeedSave());
    Frame(0.2f);
    EXPECT_FALSE(controller_->QuestsNeedSave());
    EXPECT_TRUE(Flushed());
    // The next change waits a full interval from this flush.
    quests_->SaveDailyQuest(*dailyQuests_[0]);
    // 0.9 s after the last flush is too early, and 0.9 + 0.15 = 1.05 s is past the interval.
    Frame(0.9f);
    EXPECT_TRUE(controller_->QuestsNeedSave());
    Frame(0.15f);
    EXPECT_FALSE(controller_->QuestsNeedSave());
}

// No frame runs here, so the interval cannot be what flushes; each of the three calls has to do it
// by itself.
TEST_F(SaveFixture, WaitingQuestProgressIsFlushedOnQuitAndOnFocusLoss) {
    quests_->SaveDailyQuest(*dailyQuests_[0]);
    controller_->OnFocusLost();
    EXPECT_TRUE(Flushed());
    quests_->SaveDailyQuest(*dailyQuests_[2]);
    controller_->OnApplicationQuit();
    EXPECT_TRUE(Flushed());
    quests_->SaveDailyQuest(*dailyQuests_[2]);
    controller_->Dispose();
    EXPECT_TRUE(Flushed());
}

TEST_F(SaveFixture, SaveAllDailyQuestsWritesSixKeysAndFlushesOnce) {
    dailyQuests_[2]->stage = 4;
    // Counted before the save because other keys may exist already. Three quests with a stage and
    // a progress key each make six new ones.
    std::size_t before = data_->Store().KeyCount();
    quests_->SaveAllDailyQuests();
    EXPECT_EQ(data_->Store().KeyCount(), before + 6);
    EXPECT_EQ(data_->GetInt("DailyQuestCurrentStage_2"), 4);
    EXPECT_TRUE(Flushed());
}

TEST_F(SaveFixture, ResetTimeAndSelectedQuestAreSavedAtOnce) {
    quests_->SaveDailyQuestResetTime(DateTime(2026, 3, 10, 0, 0, 0, 0, engine::json::DateTimeKind::Local, 3 * 3600));
    quests_->SaveSelectedDailyQuestId(-1);
    EXPECT_EQ(data_->GetString("LastDailyQuestResetTime"), "\"2026-03-10T00:00:00+03:00\"");
    // The fallback 7 differs from the saved -1, so a missing key cannot pass for a stored "none
    // selected".
    EXPECT_EQ(data_->GetInt("SelectedDailyQuestId", 7), -1);
    EXPECT_TRUE(Flushed());
}

// An unlisted quest has no index, so it must neither create a key ending in _-1 nor start a
// deferred flush.
TEST_F(SaveFixture, QuestOutsideTheConfigurationIsNotSaved) {
    FakeQuest stranger;
    quests_->SaveDailyQuest(stranger);
    EXPECT_FALSE(controller_->QuestsNeedSave());
    EXPECT_FALSE(data_->HasKey("DailyQuestCurrentStage_-1"));
}

// Counts LoginDayCount events on the quest bus, the only sign of a new day that these tests look
// at.
class LoginFixture : public SaveFixture {
protected:
    int NewDays() const { return newDays_; }
    // Each visit gets a new controller that is gone when the call returns, so whatever one visit
    // must remember for the next has to live in login_ or data_.
    void OpenMenu() {
        LoginDateController controller(login_, quests_, data_, std::make_shared<sdk::Time>(*clock_));
        controller.Initialize();
    }
    void SetUp() override {
        newDay_ = quests_->QuestValueProgress.Connect([this](gameplayevents::QuestKind kind, const gameplayevents::QuestInfo&) {
            if (kind == gameplayevents::QuestKind::LoginDayCount) ++newDays_;
        });
    }
    engine::Connection newDay_;
    int newDays_ = 0;
};

TEST_F(LoginFixture, FirstMenuVisitWithoutADateCountsOneNewDayAndStoresNow) {
    std::vector<std::string> written;
    engine::Connection c = login_->LoginDateUpdated.Connect([&](const DateTime& d) { written.push_back(d.ToIsoString()); });
    OpenMenu();
    EXPECT_EQ(NewDays(), 1);
    // The model first announces the minimum date, standing for no login yet, and then the current
    // local time. The order matters because the last one is what stays stored.
    EXPECT_EQ(written, (std::vector<std::string>{"0001-01-01T00:00:00", "2026-03-10T12:00:00+03:00"}));
    EXPECT_EQ(data_->GetString("LastLoginDate"), "\"2026-03-10T12:00:00+03:00\"");
}

TEST_F(LoginFixture, ColdStartOnANewDayComparesAgainstTheDateStartUpReadBeforeOverwriting) {
    const DateTime yesterday(2026, 3, 9, 22, 0, 0, 0, engine::json::DateTimeKind::Local, 3 * 3600);
    // Start-up read yesterday's date, then stored this start's date, as it does on later runs.
    login_->SetPreviousRunLoginDate(yesterday);
    // The stored date is already today's, so comparing against it would find no new day; only the
    // previous run's date, 9 March, gives the right answer.
    data_->SetObject("LastLoginDate", DateTime::Now(*wall_));
    OpenMenu();
    EXPECT_EQ(NewDays(), 1);
    // Back to the menu the same day: no second count.
    OpenMenu();
    EXPECT_EQ(NewDays(), 1);
    // Staying in the game across midnight and entering the menu again counts the new day.
    wall_->Advance(std::chrono::hours{13});
    OpenMenu();
    EXPECT_EQ(NewDays(), 2);
}

// 08:00 and 12:00 fall on the same local date, so the four hours between them do not count as a
// day.
TEST_F(LoginFixture, ColdStartOnTheSameDayCountsNothing) {
    login_->SetPreviousRunLoginDate(DateTime(2026, 3, 10, 8, 0, 0, 0, engine::json::DateTimeKind::Local, 3 * 3600));
    data_->SetObject("LastLoginDate", DateTime::Now(*wall_));
    OpenMenu();
    EXPECT_EQ(NewDays(), 0);
}

}  // namespace
}  // namespace core::save
