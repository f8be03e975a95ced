/*
 * Builds real containers with CoreModelsInstaller and checks that the resolved pieces work
 * together on an in-memory store. A global scope holds the models shared by the whole run, and
 * menu or match scopes are created as its children and disposed before it. A test typically seeds
 * saved data or quests, builds the global scope, adds a scene if it needs one, and then checks the
 * models and what reached the store.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/SennetSDK.h"
#include "core/boot/LaunchInfo.h"
#include "core/config/GameConfig.h"
#include "core/currency/CurrencyModel.h"
#include "core/gametime/GameTimeModel.h"
#include "core/install/AppEventHooks.h"
#include "core/install/CoreModelsInstaller.h"
#include "core/install/GeneralEntryPoint.h"
#include "core/save/DataSaveController.h"
#include "core/save/LoginDateModel.h"
#include "core/state/MatchResultModel.h"
#include "core/stats/CoreLoopSaveController.h"
#include "core/timers/TimerFactory.h"
#include "engine/di/LifetimeScope.h"
#include "platform/LocalRemoteConfig.h"

namespace core::install {
namespace {

// Uses the aliasing constructor with an empty owner, so the pointer owns nothing and never deletes
// the object. The object must outlive every copy; here that is sdk_ and its parts, which live as
// long as the fixture.
template <typename T>
std::shared_ptr<T> Borrowed(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

class InstallerFixture : public testing::Test {
protected:
    // The wall clock is fixed at 10:00 on 2 May 2026, which the login test relies on. sdk_ takes a
    // reference to *clock_, so clock_ has to be declared before it.
    InstallerFixture()
        : wall_(std::make_shared<engine::ManualWallClock>(std::chrono::sys_days{std::chrono::year{2026} / 5 / 2} +
                                                              std::chrono::hours{10},
                                                          0)),
          clock_(std::make_shared<engine::Clock>(wall_)),
          sdk_(engine::store::PreferenceStore::OpenInMemory(), *clock_, SennetSDK::Settings{}),
          config_(std::make_shared<config::GameConfig>()) {}

    // Leaving out previousLogin describes a run with no earlier login: the first LaunchInfo field
    // becomes true and the date stays empty. Seed saved data before calling this, so the models
    // find it when they are created.
    void BuildGlobal(std::optional<engine::json::DateTime> previousLogin = std::nullopt) {
        engine::di::ContainerBuilder builder;
        builder.RegisterInstance(Borrowed(sdk_));
        builder.RegisterInstance(Borrowed(sdk_.Data()));
        builder.RegisterInstance(Borrowed(sdk_.Audio()));
        builder.RegisterInstance(Borrowed(sdk_.Time()));
        builder.RegisterInstance(Borrowed(sdk_.Language()));
        builder.RegisterInstance(config_);
        builder.RegisterInstance(clock_);
        builder.RegisterInstance(std::make_shared<boot::LaunchInfo>(boot::LaunchInfo{!previousLogin, previousLogin}));
        builder.Register<timers::TimerModel>(engine::di::Lifetime::Singleton);
        builder.Register<timers::TimerFactory, timers::TimerModel>(engine::di::Lifetime::Singleton);
        CoreModelsInstaller::InstallGlobal(builder);
        builder.RegisterInstance(quests_);
        global_ = engine::di::LifetimeScope::Build(std::move(builder));
    }

    // Needs BuildGlobal first, because the scene is created as a child of global_. extra adds the
    // registrations of one kind of scene and may be null for just the common ones.
    std::shared_ptr<engine::di::LifetimeScope> BuildScene(void (*extra)(engine::di::ContainerBuilder&)) {
        engine::di::ContainerBuilder builder;
        CoreModelsInstaller::InstallScene(builder);
        if (extra) extra(builder);
        return global_->CreateChild(std::move(builder));
    }

    // The check covers a test that has already disposed and reset the global scope itself.
    void TearDown() override {
        if (global_) global_->Dispose();
    }

    std::shared_ptr<engine::ManualWallClock> wall_;
    std::shared_ptr<engine::Clock> clock_;
    SennetSDK sdk_;
    std::shared_ptr<config::GameConfig> config_;
    std::shared_ptr<engine::di::LifetimeScope> global_;
    std::shared_ptr<progressionservices::QuestsConfig> quests_ = std::make_shared<progressionservices::QuestsConfig>();
};

// Reports fixed progress, so the 2.5 can be looked up in the store afterwards.
class OneStageQuest : public progressionservices::BaseQuestConfig {
public:
    progressionservices::QuestKind Kind() const override { return progressionservices::QuestKind::JumpTimes; }
    int CurrentStageIndex() const override { return 1; }
    float CurrentStageProgress() const override { return 2.5f; }
};

TEST_F(InstallerFixture, FocusLossFlushesWaitingQuestProgressAndSilencesTheGame) {
    auto quest = std::make_shared<OneStageQuest>();
    quests_->DailyQuests = {quest};
    BuildGlobal();
    AppEventHooks hooks(global_->Resolve<save::DataSaveController>(), global_->Resolve<gametime::WebAudio>());
    global_->Resolve<gameplayevents::QuestEventBus>()->SaveDailyQuest(*quest);
    // Saving a quest only marks the store as changed, unlike a currency grant, which is written
    // out at once. That leaves something for the focus event to flush.
    EXPECT_TRUE(sdk_.Data().Store().HasUnsavedChanges());
    hooks.OnAppEvent(engine::host::AppEvent::FocusLost);
    EXPECT_FALSE(sdk_.Data().Store().HasUnsavedChanges());
    // The key ends in 0 because the quest is the first entry in DailyQuests.
    EXPECT_FLOAT_EQ(sdk_.Data().GetFloat("DailyQuestCurrentStageProgress_0"), 2.5f);
    EXPECT_TRUE(global_->Resolve<gametime::WebAudio>()->InBackground());
    hooks.OnAppEvent(engine::host::AppEvent::FocusGained);
    EXPECT_FALSE(global_->Resolve<gametime::WebAudio>()->InBackground());
    // Saving again tests the flush on Quitting by itself, without leaning on the one done at focus
    // loss.
    global_->Resolve<gameplayevents::QuestEventBus>()->SaveDailyQuest(*quest);
    hooks.OnAppEvent(engine::host::AppEvent::Quitting);
    EXPECT_FALSE(sdk_.Data().Store().HasUnsavedChanges());
}

TEST_F(InstallerFixture, GlobalScopeLoadsSavedStateAndSavesCurrencyAtOnce) {
    sdk_.Data().SetFloat("Currency_HardCurrency", 12.0f);
    sdk_.Data().SetString("CoreLoopData", R"({"CycleStarted":true,"CycleId":4})");
    BuildGlobal();
    EXPECT_EQ(global_->Resolve<stats::CoreLoopModel>()->CycleId(), 4);
    auto currency = global_->Resolve<currency::CurrencyModel>();
    EXPECT_FLOAT_EQ(currency->GetCurrencyAmount(config::CurrencyType::HardCurrency), 12.0f);
    // Nothing between the grant and the checks asks for a save, so the grant itself has to store
    // 12 + 3 = 15 and flush it.
    currency->AddCurrency(config::CurrencyType::HardCurrency, 3.0f, true);
    EXPECT_FLOAT_EQ(sdk_.Data().GetFloat("Currency_HardCurrency"), 15.0f);
    EXPECT_FALSE(sdk_.Data().Store().HasUnsavedChanges());
}

TEST_F(InstallerFixture, MatchSceneBuildsAndItsClockTicksThroughTheEntryPoint) {
    BuildGlobal();
    std::shared_ptr<engine::di::LifetimeScope> scene = BuildScene(&CoreModelsInstaller::InstallMatchScene);
    auto matchState = scene->Resolve<state::MatchStateModel>();
    // Starting the scope comes before the match begins, and the clock's frame before the scope's
    // tick; otherwise the tick would have no 0.25 s to pass on to the game time.
    scene->Start();
    matchState->StartGame();
    clock_->BeginFrame(0.25f);
    scene->Tick();
    EXPECT_FLOAT_EQ(scene->Resolve<gametime::GameTimeModel>()->GameTime(), 0.25f);
    // The statistics live in the global scope, so they outlast the match scene that changed them.
    EXPECT_EQ(global_->Resolve<stats::GameStatsModel>()->GamesStarted(), 1);
    EXPECT_EQ(sdk_.Data().GetString("GameStats"), R"({"Wins":0,"Losses":0,"GamesPlayed":0,"GamesStarted":1})");
    scene->Dispose();
}

TEST_F(InstallerFixture, RemoteRewardMultipliersOutsideTheFloatRangeCountAsOne) {
    struct Case {
        double remote;
        float expected;
    };
    // The largest float is about 3.4e38, and converting a double beyond it is undefined in C++, so
    // the range has to be checked before the cast. 3.5e38 lies just outside and 1e300 far outside;
    // both count as 1, while 2.5 passes through.
    for (const Case c : {Case{2.5, 2.5f}, Case{1e300, 1.0f}, Case{-1e300, 1.0f}, Case{3.5e38, 1.0f}}) {
        SCOPED_TRACE(c.remote);
        auto remote = std::make_shared<platform::LocalRemoteConfig>(std::filesystem::path{});
        remote->SetDefaults({{"currency_win_multiplier", c.remote}, {"currency_defeat_multiplier", c.remote}});
        // The container is put together here instead of by BuildGlobal because the remote config
        // has to be registered before the scope is built.
        engine::di::ContainerBuilder builder;
        // The cast registers it under the interface type, not under LocalRemoteConfig.
        builder.RegisterInstance(std::static_pointer_cast<platform::IRemoteConfig>(remote));
        builder.RegisterInstance(Borrowed(sdk_));
        builder.RegisterInstance(Borrowed(sdk_.Data()));
        builder.RegisterInstance(Borrowed(sdk_.Audio()));
        builder.RegisterInstance(Borrowed(sdk_.Time()));
        builder.RegisterInstance(Borrowed(sdk_.Language()));
        builder.RegisterInstance(config_);
        builder.RegisterInstance(clock_);
        builder.Register<timers::TimerModel>(engine::di::Lifetime::Singleton);
        builder.Register<timers::TimerFactory, timers::TimerModel>(engine::di::Lifetime::Singleton);
        CoreModelsInstaller::InstallGlobal(builder);
        builder.RegisterInstance(quests_);
        global_ = engine::di::LifetimeScope::Build(std::move(builder));
        std::shared_ptr<engine::di::LifetimeScope> scene = BuildScene(nullptr);
        auto result = scene->Resolve<state::MatchResultModel>();
        EXPECT_FLOAT_EQ(result->WinRewardMultiplier(), c.expected);
        EXPECT_FLOAT_EQ(result->DefeatRewardMultiplier(), c.expected);
        // The child scope goes before its parent, and the reset gives the next case a fresh start
        // and TearDown nothing to dispose twice.
        scene->Dispose();
        global_->Dispose();
        global_.reset();
    }
}

TEST_F(InstallerFixture, MenuSceneChecksTheLoginDayAgainstTheDateStartUpRead) {
    // The previous login was at 23:00 on 1 May and the clock says 10:00 on 2 May. Only 11 hours
    // lie between them, but the calendar day differs, so it counts as a new day.
    BuildGlobal(engine::json::DateTime(2026, 5, 1, 23, 0, 0));
    int newDays = 0;
    engine::Connection c = global_->Resolve<gameplayevents::QuestEventBus>()->QuestValueProgress.Connect(
        [&](gameplayevents::QuestKind kind, const gameplayevents::QuestInfo&) {
            if (kind == gameplayevents::QuestKind::LoginDayCount) ++newDays;
        });
    // Start-up wrote this start's date before the menu loaded.
    sdk_.Data().SetObject("LastLoginDate", sdk_.Time().CurrentDate());
    // The store already holds today's date, so comparing against it would find no new day. The
    // count of 1 shows that the menu uses the earlier date carried by LaunchInfo.
    std::shared_ptr<engine::di::LifetimeScope> menu = BuildScene(&CoreModelsInstaller::InstallMenuScene);
    EXPECT_EQ(newDays, 1);
    EXPECT_TRUE(global_->Resolve<stats::CoreLoopModel>()->CycleStarted());
    menu->Dispose();
    // Opening the menu a second time in the same run must not count the day again, even though
    // LaunchInfo still holds the old date.
    std::shared_ptr<engine::di::LifetimeScope> again = BuildScene(&CoreModelsInstaller::InstallMenuScene);
    EXPECT_EQ(newDays, 1);
    again->Dispose();
}

}  // namespace
}  // namespace core::install
