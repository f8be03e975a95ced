#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "BootHarness.h"
#include "core/boot/LaunchInfo.h"
#include "core/participants/TutorialModel.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/settings/SettingsModel.h"

namespace {

using boottest::BootHarness;

// The game's own boot and menu scenes and designer data, a real save file in an empty data
// folder, the local platform stand-ins.
class BootRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::path(CP_TEST_BINARY_DIR) / "boot_run_test" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    core::boot::GameBootstrapOptions Options() const {
        core::boot::GameBootstrapOptions options;
        options.dataDir = dataDir_;
        options.assetsDir = CP_ASSETS_DIR;
        options.systemLanguageCode = core::sdk::Language::kEnglishCode;
        return options;
    }
    std::unique_ptr<engine::store::PreferenceStore> Reopen() const {
        return engine::store::PreferenceStore::Open(dataDir_ / engine::store::PreferenceStore::kDefaultFileName);
    }

    std::filesystem::path dataDir_;
};

TEST_F(BootRunTest, EmptyDataFolderBootsIntoTheMenuWithTheStartUpKeysSaved) {
    {
        BootHarness harness(CP_ASSETS_DIR);
        harness.Start(Options());
        ASSERT_GT(harness.RunUntilLeftBoot(), 0);
        EXPECT_EQ(harness.Scene().ActiveSceneName(), "menu");
        core::scopes::GlobalLifetimeScope* global = harness.Global();
        ASSERT_NE(global, nullptr);
        ASSERT_TRUE(global->IsBuilt());
        EXPECT_TRUE(global->GetGameObject().IsDontDestroyOnLoad());
        EXPECT_FALSE(global->Container()->Resolve<core::participants::TutorialModel>()->IsTutorialActive());

        // The menu's scene scope made its scene switch.
        engine::scene::GameObject* sceneScope = harness.Scene().Find("SceneScope");
        ASSERT_NE(sceneScope, nullptr);
        auto* scope = sceneScope->GetComponent<core::scopes::InstallerLifetimeScope>();
        ASSERT_NE(scope, nullptr);
        ASSERT_TRUE(scope->Container());
        EXPECT_TRUE(scope->Container()->Resolve<core::sceneswitch::SceneSwitchModel>());

        auto settings = global->Container()->Resolve<core::settings::SettingsModel>();
        EXPECT_NEAR(settings->MusicVolumeNormalized(), 0.33f, 1e-5f);
        EXPECT_FLOAT_EQ(settings->Sensitivity(), 1.5f);
        EXPECT_TRUE(settings->Shadows());
    }
    std::unique_ptr<engine::store::PreferenceStore> store = Reopen();
    EXPECT_EQ(store->KindOf("Setting_Volume"), engine::store::ValueKind::Float);
    EXPECT_FLOAT_EQ(store->GetFloat("Setting_Volume"), 0.33f);
    EXPECT_EQ(store->KindOf("Setting_Effects"), engine::store::ValueKind::Float);
    EXPECT_FLOAT_EQ(store->GetFloat("Setting_Effects"), 0.33f);
    EXPECT_EQ(store->KindOf("Setting_Sensitivity"), engine::store::ValueKind::Float);
    EXPECT_FLOAT_EQ(store->GetFloat("Setting_Sensitivity"), 1.5f);
    EXPECT_EQ(store->KindOf("Setting_Shadows"), engine::store::ValueKind::Int);
    EXPECT_EQ(store->GetInt("Setting_Shadows"), 1);
    // Written by the menu once it has been reached, not by start-up on a first run.
    EXPECT_FALSE(store->HasKey("LastLoginDate"));
}

TEST_F(BootRunTest, LaterStartWithLastLoginDateLoadsTheMenuAndSkipsTheFirstRunPath) {
    {
        std::unique_ptr<engine::store::PreferenceStore> store = Reopen();
        store->SetString("LastLoginDate", "\"2026-03-10T21:30:00\"");
        ASSERT_TRUE(store->Save());
    }
    // A remote tutorial that would be taken on a first run.
    std::ofstream(dataDir_ / "remote_config.json") << R"({"tutorial_config": {"Type": "Simple"}})";

    BootHarness harness(CP_ASSETS_DIR);
    harness.Start(Options());
    ASSERT_GT(harness.RunUntilLeftBoot(), 0);
    EXPECT_EQ(harness.Scene().ActiveSceneName(), "menu");
    auto global = harness.Global()->Container();
    auto tutorial = global->Resolve<core::participants::TutorialModel>();
    EXPECT_EQ(tutorial->Type(), core::participants::TutorialType::Simple);
    EXPECT_FALSE(tutorial->IsTutorialActive());
    auto launch = global->Resolve<core::boot::LaunchInfo>();
    EXPECT_FALSE(launch->firstRun);
    ASSERT_TRUE(launch->previousLoginDate.has_value());
    EXPECT_EQ(launch->previousLoginDate->ToIsoString(), "2026-03-10T21:30:00");

    const engine::json::Json now(harness.bootstrap->Sdk().Time().CurrentDate());
    std::unique_ptr<engine::store::PreferenceStore> store = Reopen();
    EXPECT_EQ(store->GetString("LastLoginDate"), now.dump());
}

}  // namespace
