/*
 * Runs start-up on small generated scenes with scripted services and in-memory saves, to check
 * waiting, time-outs, the loading bar, the choice of the first scene and the order of the steps. A
 * test writes its assets, builds a harness on them, starts it with options from StartUpInputs and
 * then advances time in frames of 0.1 s. Remote values and saved keys are set before Start, since
 * start-up reads them; hooks on the bootstrap are set after Start but before the first frame.
 * RunUntilLeftBoot carries a run to its end, and the tests take a positive result as success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BootHarness.h"
#include "core/boot/LaunchInfo.h"
#include "core/participants/TutorialModel.h"
#include "core/settings/SettingsKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"
#include "platform/LocalRemoteConfig.h"

namespace {

using boottest::BootHarness;
using core::boot::Boot;

// Deletes whatever the folder held, so a name must not be shared: a second call with the same name
// would remove the first caller's files.
std::filesystem::path TestDir(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "boot_test" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The stream is a temporary that is closed at the end of its statement, so the file is complete
// when the function returns.
void WriteJson(const std::filesystem::path& file, const nlohmann::json& json) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json.dump(2);
}

// A boot scene with the given service ready times (seconds; negative never) and the
// scenes start-up may load.
std::filesystem::path WriteAssets(const std::string& name, const std::vector<double>& serviceReadySeconds) {
    // Boot comes first on the object and the services follow in the order of the list, which is
    // also the order in which Boot counts them.
    const std::filesystem::path root = TestDir(name) / "assets";
    // In this JSON library a braced list of pairs that start with a string becomes an object; the
    // extra outer braces make that object the single element of the array.
    nlohmann::json components = nlohmann::json::array(
        {{{"type", "Boot"}, {"menuSceneName", "menu"}, {"simpleTutorialSceneName", "tutorial_simple"}}});
    for (double seconds : serviceReadySeconds)
        components.push_back({{"type", "ScriptedService"}, {"readySeconds", seconds}});
    WriteJson(root / "scenes" / "boot.json",
              {{"objects",
                {{{"name", "Boot"}, {"components", components}},
                 {{"name", "GlobalLifetimeScope"}, {"components", {{{"type", "GlobalLifetimeScope"}}}}}}}});
    // There is no file for mode_sumo, although TestConfig names it, so a test must not send
    // start-up there.
    for (const char* scene : {"menu", "tutorial_simple", "mode_cube"}) {
        WriteJson(root / "scenes" / (std::string(scene) + ".json"),
                  {{"objects", {{{"name", "SceneScope"}, {"components", {{{"type", "InstallerLifetimeScope"}}}}}}}});
    }
    return root;
}

// Gives mode "cube" a scene of its own. An id that is not listed, such as "nowhere", falls back to
// the main menu scene.
std::shared_ptr<core::config::GameConfig> TestConfig() {
    auto config = std::make_shared<core::config::GameConfig>();
    config->ScenesConfig.MainMenuSceneName = "menu";
    config->ScenesConfig.GameModesInfo = {{{{"sumo", "mode_sumo"}}}, {{{"cube", "mode_cube"}}}};
    return config;
}

// Keeps hold of the remote configuration that the game is given, so a test can set values before
// the start and count fetches or answer them afterwards.
struct StartUpInputs {
    std::shared_ptr<platform::LocalRemoteConfig> remote = std::make_shared<platform::LocalRemoteConfig>();
    // Without a store the run gets an empty in-memory one, which makes it a first run. Pass a
    // prepared store to play a later run.
    core::boot::GameBootstrapOptions Options(std::unique_ptr<engine::store::PreferenceStore> store = nullptr) {
        core::boot::GameBootstrapOptions options;
        options.store = store ? std::move(store) : engine::store::PreferenceStore::OpenInMemory();
        options.gameConfig = TestConfig();
        options.platform = platform::PlatformServices{remote, nullptr};
        options.systemLanguageCode = core::sdk::Language::kEnglishCode;
        return options;
    }
};

// The time-out is pinned between two bounds: after 9.5 s start-up must still wait, and by 10.5 s
// it must have left the boot scene.
TEST(BootTest, NeverReadyServiceIsGivenUpAfterTheTimeOutAndStartUpGoesOn) {
    BootHarness harness(WriteAssets("never_ready", {-1.0, 0.0}));
    StartUpInputs run;
    harness.Start(run.Options());

    harness.RunFrames(95);  // 9.5 s, the first service still not ready
    Boot* boot = harness.FindBoot();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->CurrentStep(), Boot::Step::WaitingForServices);
    // The second service is ready from the start but is not counted, because services are counted
    // in order and the first one blocks it.
    EXPECT_EQ(boot->ServicesDone(), 0);
    EXPECT_EQ(harness.Scene().ActiveSceneName(), "boot");

    const int frames = harness.RunUntilLeftBoot();
    ASSERT_GT(frames, 0) << "start-up never left the boot scene";
    EXPECT_LE(harness.clock.UnscaledTime(), 10.5);
    EXPECT_EQ(harness.Scene().ActiveSceneName(), "menu");
    ASSERT_NE(harness.Global(), nullptr);
    EXPECT_TRUE(harness.Global()->IsBuilt());
}

TEST(BootTest, LoadingBarCountsServicesInTheirOrder) {
    // The second is ready first: the bar waits for the first, then jumps to 2.
    BootHarness harness(WriteAssets("three_services", {3.0, 1.0, 5.0}));
    auto barElement = engine::ui::Element::Create("LoadingBar");
    engine::ui::Slider& bar = barElement->AddWidget<engine::ui::Slider>();
    StartUpInputs run;
    core::boot::GameBootstrapOptions options = run.Options();
    harness.Start(std::move(options));
    // Set before any frame has run, so Boot finds the test's own slider; the generated boot scene
    // has no loading screen.
    harness.bootstrap->Context()->findLoadingBar = [&](engine::scene::GameObject&) { return &bar; };

    std::vector<std::pair<double, float>> changes;
    engine::Connection watch =
        bar.onValueChanged.Connect([&](float v) { changes.emplace_back(harness.clock.UnscaledTime(), v); });
    // After 0.2 s no service is ready, but the bar's range has already been set to the number of
    // services.
    harness.RunFrames(2);
    Boot* boot = harness.FindBoot();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->ServiceCount(), 3);
    EXPECT_FLOAT_EQ(bar.MaxValue(), 3.0f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f);

    // The second service has been ready since 1.0 s, yet the bar stays at 0 until the first one is
    // done at 3.0 s.
    harness.RunFrames(25);  // 2.7 s
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f);
    // Once the first service is done, the second is counted along with it, so the bar goes from 0
    // to 2 without showing 1.
    harness.RunFrames(5);  // 3.2 s
    EXPECT_FLOAT_EQ(bar.Value(), 2.0f);
    harness.RunFrames(15);  // 4.7 s
    EXPECT_FLOAT_EQ(bar.Value(), 2.0f);
    ASSERT_GT(harness.RunUntilLeftBoot(), 0);
    EXPECT_FLOAT_EQ(bar.Value(), 3.0f);
    // Two changes and no more: to 2 after 3.0 s and to 3 after 5.0 s. A bar that stepped through
    // 1, or was set again to the same value with an event, would add entries.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes[0].second, 2.0f);
    EXPECT_FLOAT_EQ(changes[1].second, 3.0f);
    EXPECT_GE(changes[1].first, 5.0);
}

// The scene and the tutorial flag are separate expectations because they can differ: an unknown
// mode leads to the menu while the tutorial still counts as active.
struct ChoiceCase {
    const char* name;
    const char* tutorialConfig;
    bool laterRun;
    const char* expectedScene;
    bool tutorialActive;
};

class FirstSceneChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FirstSceneChoiceTest, LoadsTheSceneTheTutorialAndRunSay) {
    const ChoiceCase& c = GetParam();
    // The case name goes into the folder name, so cases do not delete each other's assets.
    BootHarness harness(WriteAssets(std::string("choice_") + c.name, {0.0}));
    StartUpInputs run;
    run.remote->SetRemoteValue("tutorial_config", c.tutorialConfig);
    auto store = engine::store::PreferenceStore::OpenInMemory();
    // This key alone decides between a first and a later run. Its value is JSON text, hence the
    // inner quotes.
    if (c.laterRun) store->SetString("LastLoginDate", "\"2026-03-01T08:00:00\"");
    harness.Start(run.Options(std::move(store)));

    ASSERT_GT(harness.RunUntilLeftBoot(), 0);
    EXPECT_EQ(harness.Scene().ActiveSceneName(), c.expectedScene);
    ASSERT_NE(harness.Global(), nullptr);
    auto tutorial = harness.Global()->Container()->Resolve<core::participants::TutorialModel>();
    EXPECT_EQ(tutorial->IsTutorialActive(), c.tutorialActive);
    auto launch = harness.Global()->Container()->Resolve<core::boot::LaunchInfo>();
    EXPECT_EQ(launch->firstRun, !c.laterRun);
    // Start-up must not write the date on a first run; here the key exists afterwards only if the
    // test stored it.
    EXPECT_EQ(harness.bootstrap->Sdk().Data().HasKey("LastLoginDate"), c.laterRun);
}

// The first six cases are first runs. Type names are matched exactly, so "gamemode" counts as no
// tutorial, and so does text that cannot be parsed. "GameMode" with "cube" gives mode_cube, while
// "nowhere" has no scene and falls back to the menu. In the three later runs the menu wins
// whatever the type says.
INSTANTIATE_TEST_SUITE_P(
    Runs, FirstSceneChoiceTest,
    ::testing::Values(ChoiceCase{"first_none", R"({"Type":"None","ModeId":"cube","BotCount":10,"RoundCount":5})", false,
                                 "menu", false},
                      ChoiceCase{"first_simple", R"({"Type":"Simple","ModeId":"cube","BotCount":10,"RoundCount":5})",
                                 false, "tutorial_simple", true},
                      ChoiceCase{"first_cube", R"({"Type":"GameMode","ModeId":"cube","BotCount":10,"RoundCount":5})",
                                 false, "mode_cube", true},
                      ChoiceCase{"first_unknown_mode", R"({"Type":"GameMode","ModeId":"nowhere"})", false, "menu",
                                 true},
                      ChoiceCase{"first_other_type", R"({"Type":"gamemode","ModeId":"cube"})", false, "menu", false},
                      ChoiceCase{"first_malformed", "{not json", false, "menu", false},
                      ChoiceCase{"later_none", R"({"Type":"None"})", true, "menu", false},
                      ChoiceCase{"later_simple", R"({"Type":"Simple"})", true, "menu", false},
                      ChoiceCase{"later_cube", R"({"Type":"GameMode","ModeId":"cube"})", true, "menu", false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(BootTest, FirstSceneChoiceRunsOncePerStart) {
    // With no services to wait for, start-up reaches its choice within a few frames.
    BootHarness harness(WriteAssets("choice_once", {}));
    StartUpInputs run;
    run.remote->SetRemoteValue("tutorial_config", R"({"Type":"Simple"})");
    harness.Start(run.Options());
    auto buttonElement = engine::ui::Element::Create("LanguageSelectedButton");
    engine::ui::Button& languageButton = buttonElement->AddWidget<engine::ui::Button>();
    // Hands Boot a button that is not part of the scene, so the test can still click it after the
    // boot object is gone.
    harness.bootstrap->Context()->findLanguageButton = [&](engine::scene::GameObject&) { return &languageButton; };
    harness.RunFrames(1);
    Boot* boot = harness.FindBoot();
    ASSERT_NE(boot, nullptr);
    // Too early: start-up has not built the tutorial state yet.
    boot->StartGameOrTutorial();
    // An early call must neither load a scene nor use up the one choice: the later checks still
    // expect the tutorial to load.
    EXPECT_FALSE(harness.Scene().HasPendingLoad());

    while (boot->CurrentStep() != Boot::Step::Done && harness.clock.FrameCount() < 20) harness.RunFrames(1);
    // The loop stops on the very frame that reaches Done. The load has been requested but not
    // carried out, and that is the gap in which a second request could slip in.
    ASSERT_EQ(boot->CurrentStep(), Boot::Step::Done);
    ASSERT_TRUE(harness.Scene().HasPendingLoad());
    // The language panel's button reaches the choice again in the same frame.
    languageButton.onClick();
    boot->StartGameOrTutorial();
    ASSERT_GT(harness.RunUntilLeftBoot(), 0);
    EXPECT_EQ(harness.Scene().ActiveSceneName(), "tutorial_simple");
    // The boot object is gone; its click handler went with it.
    languageButton.onClick();
    // A handler left behind would point at a destroyed boot object.
    EXPECT_EQ(languageButton.onClick.HandlerCount(), 0u);
    // A few more frames would carry out any load that the click had queued.
    harness.RunFrames(3);
    EXPECT_EQ(harness.Scene().ActiveSceneName(), "tutorial_simple");
    EXPECT_FALSE(harness.Scene().HasPendingLoad());
}

TEST(BootTest, RemoteFetchThatNeverAnswersIsGivenUpAndDefaultsHold) {
    // The boot scene of the game carries the remote-configuration initializer.
    const std::filesystem::path root = TestDir("fetch_never_assets");
    WriteJson(root / "scenes" / "boot.json",
              {{"objects",
                {{{"name", "Boot"}, {"components", {{{"type", "Boot"}}, {{"type", "RemoteConfigServiceInitializer"}}}}},
                 {{"name", "GlobalLifetimeScope"}, {"components", {{{"type", "GlobalLifetimeScope"}}}}}}}});
    // A menu without objects is enough, as these tests look at the scene's name and the remote
    // values.
    WriteJson(root / "scenes" / "menu.json", {{"objects", nlohmann::json::array()}});
    BootHarness game(root);
    StartUpInputs run;
    // With no answer ever coming, the run can only leave the boot scene by giving the fetch up.
    run.remote->SetFetchOutcome(platform::LocalRemoteConfig::FetchOutcome::NeverAnswer);
    game.Start(run.Options());
    ASSERT_GT(game.RunUntilLeftBoot(), 0);
    EXPECT_EQ(game.Scene().ActiveSceneName(), "menu");
    // The fetch is asked for once and not repeated while start-up waits.
    EXPECT_EQ(run.remote->FetchCount(), 1);
    // The defaults must be in place without any answer from the provider; this text is the same
    // record as the "first_none" case above.
    EXPECT_EQ(run.remote->GetString("tutorial_config"),
              R"({"Type":"None","ModeId":"cube","BotCount":10,"RoundCount":5})");
    EXPECT_FALSE(run.remote->GetBool("new_car_configs_enabled"));
    EXPECT_DOUBLE_EQ(run.remote->GetDouble("currency_win_multiplier"), 1.0);
    EXPECT_DOUBLE_EQ(run.remote->GetDouble("currency_defeat_multiplier"), 1.0);
    // A late answer after start-up harms nothing.
    run.remote->AnswerPendingFetch(true);
}

// The boot scene of the game with only the remote-configuration initializer on it.
std::filesystem::path WriteRemoteOnlyAssets(const std::string& name) {
    // The folder itself is the asset root here, so names must also differ from those that
    // WriteAssets receives.
    const std::filesystem::path root = TestDir(name);
    WriteJson(root / "scenes" / "boot.json",
              {{"objects",
                {{{"name", "Boot"}, {"components", {{{"type", "Boot"}}, {{"type", "RemoteConfigServiceInitializer"}}}}},
                 {{"name", "GlobalLifetimeScope"}, {"components", {{{"type", "GlobalLifetimeScope"}}}}}}}});
    WriteJson(root / "scenes" / "menu.json", {{"objects", nlohmann::json::array()}});
    return root;
}

TEST(BootTest, RemoteFetchWaitsForItsGateWithTheDefaultsAlreadyInForce) {
    BootHarness game(WriteRemoteOnlyAssets("fetch_gate_assets"));
    StartUpInputs run;
    game.Start(run.Options());
    bool open = false;
    int asked = 0;
    // Set before the first frame, as the initializer asks the gate from then on. The counter shows
    // that it keeps asking instead of checking once.
    game.bootstrap->SetRemoteConfigGate([&] {
        ++asked;
        return open;
    });
    // Two simulated seconds, well below the time-out, so start-up is still waiting because of the
    // gate and has not given up.
    game.RunFrames(20);
    EXPECT_EQ(run.remote->FetchCount(), 0) << "no fetch before the provider is ready";
    EXPECT_GT(asked, 10) << "asked once per frame";
    EXPECT_EQ(run.remote->GetString("tutorial_config"),
              R"({"Type":"None","ModeId":"cube","BotCount":10,"RoundCount":5})");
    // Opening the gate must lead to exactly one fetch, however often it was asked before.
    open = true;
    ASSERT_GT(game.RunUntilLeftBoot(), 0);
    EXPECT_EQ(run.remote->FetchCount(), 1);
}

// Differs from the fetch that gets no answer: here the wait ends without a fetch having been made
// at all, and the count stays 0.
TEST(BootTest, GateThatNeverOpensIsGivenUpWithTheDefaults) {
    BootHarness game(WriteRemoteOnlyAssets("fetch_gate_never_assets"));
    StartUpInputs run;
    game.Start(run.Options());
    game.bootstrap->SetRemoteConfigGate([] { return false; });
    ASSERT_GT(game.RunUntilLeftBoot(), 0);
    EXPECT_EQ(game.Scene().ActiveSceneName(), "menu");
    EXPECT_EQ(run.remote->FetchCount(), 0);
    EXPECT_DOUBLE_EQ(run.remote->GetDouble("currency_win_multiplier"), 1.0);
}

TEST(BootTest, SaveRepairStepsRunBeforeTheGlobalScopeLoadsSavedState) {
    BootHarness harness(WriteAssets("repairs", {}));
    StartUpInputs run;
    harness.Start(run.Options());
    std::vector<std::string> order;
    // Writes a level far above what exists. If the settings were loaded before this step, the
    // value 42 would not be what they clamp.
    harness.bootstrap->AddSaveRepairStep({"first", [&](core::Data& data) {
                                              order.push_back("first");
                                              data.SetInt("Setting_Graphics", 42);
                                          }});
    // A step that throws must not stop start-up: the run still leaves the boot scene and the write
    // made by the first step is kept.
    harness.bootstrap->AddSaveRepairStep({"throws", [&](core::Data&) {
                                              order.push_back("throws");
                                              throw std::runtime_error("broken save");
                                          }});
    ASSERT_GT(harness.RunUntilLeftBoot(), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "throws"}));
    auto quality = harness.bootstrap->Quality();
    // The settings model loaded after the repairs and clamped the stored level.
    EXPECT_EQ(quality->Level(), quality->LevelCount() - 1);
}

// A first run with the Simple tutorial would normally load tutorial_simple. The asked scene
// overrides that choice and also leaves the tutorial inactive.
TEST(BootTest, DirectStartGoesToTheAskedSceneAfterStartUp) {
    BootHarness harness(WriteAssets("direct_start", {0.0}));
    StartUpInputs run;
    run.remote->SetRemoteValue("tutorial_config", R"({"Type":"Simple"})");
    core::boot::GameBootstrapOptions options = run.Options();
    options.startScene = "mode_cube";
    harness.Start(std::move(options));
    ASSERT_GT(harness.RunUntilLeftBoot(), 0);
    EXPECT_EQ(harness.Scene().ActiveSceneName(), "mode_cube");
    ASSERT_NE(harness.Global(), nullptr);
    EXPECT_TRUE(harness.Global()->IsBuilt());
    EXPECT_FALSE(harness.Global()->Container()->Resolve<core::participants::TutorialModel>()->IsTutorialActive());
    // A direct start leaves no login date, so the next ordinary start still counts as a first run.
    EXPECT_FALSE(harness.bootstrap->Sdk().Data().HasKey("LastLoginDate"));
}

}  // namespace
