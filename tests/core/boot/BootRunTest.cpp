/*
 * Starts the game on a headless engine host with its own assets and a save folder per test, then
 * checks which scene start-up reaches and what it leaves in the save file. StartGame builds the
 * host, hands its parts to the bootstrap and enters the boot scene; the tests then drive simulated
 * frames. Live objects are checked before Stop, and saved keys after it through Reopen, which
 * reads the same file afresh. The data folder and the manual clock outlive Stop, so one test can
 * play two starts in a row.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/boot/Boot.h"
#include "core/boot/GameBootstrap.h"
#include "core/boot/LaunchInfo.h"
#include "core/install/CoreModelsInstaller.h"
#include "core/participants/TutorialModel.h"
#include "core/save/LoginDateModel.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/GlobalLifetimeScope.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/settings/SettingsModel.h"
#include "engine/host/EngineHost.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"
#include "engine/world/CanvasComponent.h"

namespace {

// The game's own boot and menu scenes and designer data on a headless engine host, a real
// save file in an empty data folder and the local platform stand-ins.
class BootRunTest : public ::testing::Test {
protected:
    // The folder is named after the running test and wiped first, so keys saved by an earlier run
    // cannot turn a first run into a later one. The clock is set here, before StartGame passes it
    // to the host.
    void SetUp() override {
        dataDir_ = std::filesystem::path(CP_TEST_BINARY_DIR) / "boot_run_test" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        wall_->Set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9});
    }
    // Also covers tests that called Stop themselves: resetting an empty pointer does nothing, so a
    // second Stop is harmless.
    void TearDown() override { Stop(); }

    // Can be called again after Stop in the same test; the second start then finds the data folder
    // as the first one left it.
    void StartGame(bool withCoreModels = false) {
        engine::host::EngineHostOptions hostOptions;
        hostOptions.headless = true;
        hostOptions.assetsRoot = CP_ASSETS_DIR;
        hostOptions.wallClock = wall_;
        std::string error;
        host_ = engine::host::EngineHost::Create(hostOptions, error);
        ASSERT_TRUE(host_) << error;

        core::boot::GameBootstrapOptions options;
        options.dataDir = dataDir_;
        options.assetsDir = CP_ASSETS_DIR;
        options.systemLanguageCode = core::sdk::Language::kEnglishCode;
        // These are plain pointers into the host, so the host has to exist before this point and
        // the bootstrap does not own what it is given.
        core::boot::EngineParts parts{
            &host_->Scene(),    &host_->Loop(),  host_->GetClock().get(),        &host_->Tasks(),
            &host_->Registry(), &host_->Mixer(), &host_->RenderWorld().Quality()};
        bootstrap_ = std::make_unique<core::boot::GameBootstrap>(parts, std::move(options));
        // Installers and component types are added before StartFromBootScene, so that they are
        // known by the time scenes are loaded and scopes are built.
        if (withCoreModels) {
            bootstrap_->AddGlobalInstaller(&core::install::CoreModelsInstaller::InstallGlobal);
            bootstrap_->AddSceneInstaller(&core::install::CoreModelsInstaller::InstallScene);
            core::install::CoreModelsInstaller::RegisterComponents(host_->Registry());
            // The real menu lives above the core; the core's own menu installer takes its place.
            host_->Registry().Register<core::install::CoreMenuInstaller>("MainMenuInstaller");
        }
        bootstrap_->StartFromBootScene();
    }
    // The scene's objects use what the bootstrap made: the host goes first.
    void Stop() {
        host_.reset();
        bootstrap_.reset();
    }
    // Gives start-up at most 200 frames of 0.1 s, which is 20 simulated seconds. It returns on the
    // first frame that shows the menu as active, so work the menu does in later frames has not
    // happened yet.
    bool RunUntilMenu() {
        for (int frame = 0; frame < 200; ++frame) {
            host_->RunFrames(1, 0.1f);
            if (host_->Scene().ActiveSceneName() == "menu") return true;
        }
        return false;
    }
    // Searches below each root object of the loaded scenes and gives null if none holds the scope.
    // The pointer belongs to the host's scene and must not be used after Stop.
    core::scopes::GlobalLifetimeScope* Global() {
        for (engine::scene::GameObject* root : host_->Scene().RootObjects()) {
            if (auto* g = root->GetComponentInChildren<core::scopes::GlobalLifetimeScope>(true)) return g;
        }
        return nullptr;
    }
    // Used before StartGame to seed a save and after Stop to inspect one, so the test's store and
    // the game's are not open on the file together.
    std::unique_ptr<engine::store::PreferenceStore> Reopen() const {
        return engine::store::PreferenceStore::Open(dataDir_ / engine::store::PreferenceStore::kDefaultFileName);
    }

    // Shared with the host, yet kept by the fixture across Stop: an Advance between two starts is
    // seen by the second one.
    std::shared_ptr<engine::ManualWallClock> wall_ = std::make_shared<engine::ManualWallClock>();
    std::filesystem::path dataDir_;
    // Members are destroyed in reverse order, which would drop the bootstrap before the host. Stop
    // in TearDown has already released them the other way round.
    std::unique_ptr<engine::host::EngineHost> host_;
    std::unique_ptr<core::boot::GameBootstrap> bootstrap_;
};

TEST_F(BootRunTest, EmptyDataFolderBootsIntoTheMenuWithTheStartUpKeysSaved) {
    StartGame();
    // One frame is enough for the boot scene to set up its loading bar, but not enough to leave
    // the scene.
    host_->RunFrames(1, 0.1f);
    ASSERT_EQ(host_->Scene().ActiveSceneName(), "boot");
    engine::scene::GameObject* loading = host_->Scene().Find("LoadingScreen");
    ASSERT_NE(loading, nullptr);
    engine::ui::Element* barElement =
        loading->GetComponent<engine::world::CanvasComponent>()->GetCanvas().FindByName("LoadingBar");
    ASSERT_NE(barElement, nullptr);
    engine::ui::Slider* bar = barElement->GetWidget<engine::ui::Slider>();
    ASSERT_NE(bar, nullptr);
    // One service, the remote configuration, ready at once.
    EXPECT_FLOAT_EQ(bar->MaxValue(), 1.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    EXPECT_FALSE(Global()->IsBuilt()) << "the global scope is built only after the services";

    ASSERT_TRUE(RunUntilMenu());
    core::scopes::GlobalLifetimeScope* global = Global();
    ASSERT_NE(global, nullptr);
    ASSERT_TRUE(global->IsBuilt());
    // The boot object went away with its scene while the global scope is still found, so the scope
    // outlives the scene change.
    EXPECT_EQ(host_->Scene().Find("Boot"), nullptr);
    EXPECT_FALSE(global->Container()->Resolve<core::participants::TutorialModel>()->IsTutorialActive());

    engine::scene::GameObject* sceneScope = host_->Scene().Find("SceneScope");
    ASSERT_NE(sceneScope, nullptr);
    auto* scope = sceneScope->GetComponent<core::scopes::InstallerLifetimeScope>();
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(scope->Container());
    EXPECT_TRUE(scope->Container()->Resolve<core::sceneswitch::SceneSwitchModel>());

    auto settings = global->Container()->Resolve<core::settings::SettingsModel>();
    EXPECT_NEAR(settings->MusicVolumeNormalized(), 0.33f, 1e-5f);
    EXPECT_FLOAT_EQ(settings->Sensitivity(), 1.5f);
    EXPECT_TRUE(settings->Shadows());
    // The saved setting is a plain on/off value; switched on, it shows up in the renderer as hard
    // shadows.
    EXPECT_EQ(host_->RenderWorld().Quality().Shadows(), engine::render::ShadowQuality::HardOnly);
    // The raw pointers taken above (global, sceneScope, scope) are dead from here on.
    Stop();

    std::unique_ptr<engine::store::PreferenceStore> store = Reopen();
    // The kind is checked next to the value because the store keeps numbers typed: volumes and
    // sensitivity are floats, while the shadow switch is the integer 1.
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
        // The inner block closes this store before the game opens the same file.
        std::unique_ptr<engine::store::PreferenceStore> store = Reopen();
        // The quotes are part of the stored text: the date is kept as a JSON string, the same form
        // that dump() gives further down.
        store->SetString("LastLoginDate", "\"2026-03-10T21:30:00\"");
        ASSERT_TRUE(store->Save());
    }
    // A remote tutorial that a first run would take.
    std::ofstream(dataDir_ / "remote_config.json") << R"({"tutorial_config": {"Type": "Simple"}})";

    StartGame();
    ASSERT_TRUE(RunUntilMenu());
    auto global = Global()->Container();
    auto tutorial = global->Resolve<core::participants::TutorialModel>();
    EXPECT_EQ(tutorial->Type(), core::participants::TutorialType::Simple);
    // The remote type is still read as Simple; it is the earlier login date that keeps the
    // tutorial inactive.
    EXPECT_FALSE(tutorial->IsTutorialActive());
    auto launch = global->Resolve<core::boot::LaunchInfo>();
    EXPECT_FALSE(launch->firstRun);
    ASSERT_TRUE(launch->previousLoginDate.has_value());
    // The old date has to be captured before start-up overwrites the key, which the last check of
    // this test shows it does.
    EXPECT_EQ(launch->previousLoginDate->ToIsoString(), "2026-03-10T21:30:00");

    // Taken before Stop, which destroys the bootstrap and its time source.
    const std::string now = engine::json::Json(bootstrap_->Sdk().Time().CurrentDate()).dump();
    Stop();
    std::unique_ptr<engine::store::PreferenceStore> store = Reopen();
    EXPECT_EQ(store->GetString("LastLoginDate"), now);
}

TEST_F(BootRunTest, FirstRunWithTheSimpleTutorialLoadsItsScene) {
    // Here the record is JSON text inside a string, whereas the later-start test writes it as an
    // object. Both forms must reach the tutorial model as Simple.
    std::ofstream(dataDir_ / "remote_config.json") << R"({"tutorial_config": "{\"Type\":\"Simple\"}"})";
    StartGame();
    // A loop of its own, because RunUntilMenu waits for another scene. The limit is 50 frames, or
    // 5 simulated seconds.
    for (int frame = 0; frame < 50 && host_->Scene().ActiveSceneName() != "tutorial_simple"; ++frame) {
        host_->RunFrames(1, 0.1f);
    }
    EXPECT_EQ(host_->Scene().ActiveSceneName(), "tutorial_simple");
    EXPECT_TRUE(Global()->Container()->Resolve<core::participants::TutorialModel>()->IsTutorialActive());
}

TEST_F(BootRunTest, WithTheCoreModelsTheMenuStoresTheLoginDateAndTheNextStartSeesIt) {
    StartGame(true);
    ASSERT_TRUE(RunUntilMenu());
    // RunUntilMenu stops on the frame the menu becomes active; the extra frames let the menu's own
    // objects run and store the date.
    host_->RunFrames(2, 0.1f);
    const std::string firstVisit = engine::json::Json(bootstrap_->Sdk().Time().CurrentDate()).dump();
    Stop();
    {
        std::unique_ptr<engine::store::PreferenceStore> store = Reopen();
        EXPECT_EQ(store->GetString("LastLoginDate"), firstVisit);
    }

    // From 09:00 on 14 March to 11:00 on 15 March. With the clock moved, a launch record that took
    // the current time instead of the stored one would fail the last check.
    wall_->Advance(std::chrono::hours{26});
    StartGame(true);
    ASSERT_TRUE(RunUntilMenu());
    auto launch = Global()->Container()->Resolve<core::boot::LaunchInfo>();
    EXPECT_FALSE(launch->firstRun);
    ASSERT_TRUE(launch->previousLoginDate.has_value());
    EXPECT_EQ(engine::json::Json(*launch->previousLoginDate).dump(), firstVisit);
}

}  // namespace
