/*
 * Runs the game from its menu and checks navigation, purchases, ads, quests and rewards, pressing
 * elements by path. A test may first write a mode catalogue, then calls Launch, which waits for
 * the menu and binds driver_ to its canvas. The helpers press through that shared driver, so after
 * a scene change it has to be bound again by polling Driver() until the menu is back. A second
 * Launch acts as a restart on the same stored data, which is how the tests prove that a purchase
 * or a quest stage was saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameLauncher.h"
#include "core/currency/CurrencyModel.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/state/MatchStateModel.h"
#include "engine/host/EngineHost.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiDriver.h"
#include "engine/world/CanvasComponent.h"
#include "engine/world/WorldServices.h"
#include "gameplay/cars/CarSelectionModel.h"
#include "gameplay/match/GameModeModel.h"
#include "progression/quests/QuestsConfig.h"
#include "services/ads/RewardAd.h"
#include "tests/e2e/InProcessGameTest.h"
#include "tests/e2e/ScreenshotPixels.h"

namespace {

namespace fs = std::filesystem;
using e2e::BrightPixels;
using core::config::CurrencyType;

constexpr const char* kScreens = "Menu/Screens/";
constexpr const char* kModes = "Menu/Screens/GameModes/Scroll/Viewport/Content";
// Frames run after a press, so that the interface can react before the next check.
constexpr int kSettle = 10;

// The whole game on a fresh data folder, driven through the menu's canvas by element path
// as a player would press it. The catalogue, ads and starting coins come from the data
// folder's override files, as a play-test sets them.
class MenuRunTest : public e2e::InProcessGameTest {
protected:
    MenuRunTest() : InProcessGameTest("menu_") {}

    void SetUp() override {
        InProcessGameTest::SetUp();
        // Test ads fill fast and are watched to the end.
        WriteAdScript(R"({"fillDelaySeconds": 0.2, "adDurationSeconds": 1, "defaultOutcome": "WatchToEnd"})");
    }

    void Catalogue(const std::string& modes) {
        // The catalogue is stored as a string value, not as a nested object, so dump() escapes its
        // quotes: {"menu_game_modes_selector":"{\"sumo\":...}"}. Call this before Launch, so that
        // the file is there when the game starts.
        nlohmann::json remote = {{"menu_game_modes_selector", modes}};
        std::ofstream(dataDir_ / "remote_config.json") << remote.dump();
    }

    void Launch(bool headless = true) {
        // The old game is destroyed before the new one starts, which makes a second call a
        // restart. Models resolved earlier belong to the old game and have to be resolved again.
        game_.reset();
        driver_.reset();
        app::LaunchOptions options;
        options.headless = headless;
        options.seed = 7;
        options.inputScript = script_;
        const std::string failure = LaunchGame(options);
        ASSERT_TRUE(game_) << failure;
        // Driver() is polled for its side effect as well: it fills driver_ as soon as the menu's
        // canvas can be found. The scene test comes first, so no lookup is made while another
        // scene is active.
        ASSERT_TRUE(RunUntil([&] { return Scene() == "menu" && Driver(); }, 900)) << "no menu";
        Host().RunFrames(kSettle);
    }

    std::string Scene() { return Host().Scene().ActiveSceneName(); }

    // Replaces driver_ on each call, so a pointer returned earlier dangles after the next one.
    // Null means that the menu's canvas was not found.
    engine::ui::UiDriver* Driver() {
        driver_ = DriverForLayout("menu_main");
        return driver_.get();
    }

    std::shared_ptr<engine::di::LifetimeScope> Scope() { return SceneScope(); }
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return Scope()->Resolve<T>();
    }

    void Click(const std::string& path) {
        // Uses the driver as last bound, and fails the test if the press does not land. Tests call
        // driver_->Click directly where a refusal is expected or where the following frames must
        // be watched.
        ASSERT_TRUE(driver_->Click(path)) << path;
        Host().RunFrames(kSettle);
    }
    bool Shown(const std::string& screen) { return driver_->IsActive(std::string(kScreens) + screen); }
    // The one screen that is open.
    void ExpectScreen(const std::string& screen) {
        for (const char* name : {"Home", "GameModes", "CarStore", "Quests"}) {
            // Compares all four screens, so a screen left open behind another also fails: for
            // "Quests" the expected values are false, false, false, true.
            EXPECT_EQ(Shown(name), screen == name) << name << " while at " << screen;
        }
    }
    // Finds the mode's element by name under the list's content and returns its path cut to start
    // at "Menu/", the form the driver's other calls use. The result is empty when the list or the
    // mode is not found.
    std::string ModeButton(const std::string& id) {
        engine::ui::Element* content = driver_->Find(kModes);
        engine::ui::Element* button = content ? content->FindByName(id) : nullptr;
        return button ? button->Path().substr(button->Path().find("Menu/")) : std::string();
    }
    float Balance(CurrencyType type) { return Resolve<core::currency::CurrencyModel>()->GetCurrencyAmount(type); }
    bool AtMatchResults() {
        auto scope = Scope();
        // TryResolve, because this is polled while scenes change, when there may be no scope or
        // one without a match state; both cases count as not there yet.
        auto state = scope ? scope->TryResolve<core::state::MatchStateModel>() : nullptr;
        return state && state->State() == core::state::MatchState::MatchResults;
    }
    // On the results panel: takes the single reward (its amount in reward), then goes back
    // to the menu.
    void TakeTheRewardAndGoBackToTheMenu(float& reward) {
        // The match has its own canvas, so it gets a local driver and driver_ stays unused until
        // the menu returns. The reward goes out through a reference because GoogleTest's ASSERT
        // macros need a function that returns void.
        std::unique_ptr<engine::ui::UiDriver> match = DriverForLayout("match_ui");
        ASSERT_TRUE(match) << "no match interface";
        const std::string window = "MatchUi/GameOverPanel/Window/";
        ASSERT_TRUE(RunUntil([&] { return match->IsActive(window + "SingleRewardButton"); }, 600)) << "no results panel";
        Host().RunFrames(30);
        ASSERT_TRUE(match->Click(window + "SingleRewardButton"));
        ASSERT_TRUE(RunUntil([&] { return match->IsActive(window + "GoToMenuButton"); }, 300));
        // Read while the match is still loaded, before the menu button leaves it.
        reward = Resolve<core::currency::CurrencyModel>()->Reward();
        Host().RunFrames(30);
        ASSERT_TRUE(match->Click(window + "GoToMenuButton"));
        // Dropped before the match scene goes away, since its canvas goes with it. The wait below
        // then binds driver_ to the new menu canvas.
        match.reset();
        ASSERT_TRUE(RunUntil([&] { return Scene() == "menu" && Driver(); }, 1200)) << "back to the menu";
        Host().RunFrames(120);
    }
    void Earn(float coins) { Resolve<core::currency::CurrencyModel>()->AddCurrency(CurrencyType::SoftCurrency, coins, true); }

    // Tests ask for the store again after an action instead of keeping one open, so that they read
    // what has been written by then.
    std::unique_ptr<engine::store::PreferenceStore> Stored() { return OpenStore(); }

    std::string script_;  // scripted input for the whole run, when a test sets one
    std::unique_ptr<engine::ui::UiDriver> driver_;
};

// One JSON object split over several literals, with the commas inside the pieces. It covers the
// three kinds of access: free, bought with coins and unlocked by ads. Amount follows CurrencyType,
// so funnel costs 5000 coins and cube takes 2 ads.
const char* kPlaytestCatalogue =
    R"({"sumo":{"Priority":0,"IsFree":true,"CurrencyType":"None","Amount":0},)"
    R"("funnel":{"Priority":1,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":5000},)"
    R"("cube":{"Priority":2,"IsFree":false,"CurrencyType":"Ad","Amount":2},)"
    R"("hunter":{"Priority":3,"IsFree":true,"CurrencyType":"None","Amount":0},)"
    R"("walltowall":{"Priority":4,"IsFree":true,"CurrencyType":"None","Amount":0}})";

// Uses no catalogue override, so the modes and prices checked here are the game's defaults.
TEST_F(MenuRunTest, BootOpensHomeTheModeSelectionListsTheCatalogueAndBackReturnsHome) {
    Launch();
    ExpectScreen("Home");
    // The menu's own mode is current while it is loaded, and the header follows the router.
    EXPECT_EQ(Resolve<gameplay::match::GameModeModel>()->GameModeConfig()->ID, "menu");
    EXPECT_EQ(driver_->TextOf("Menu/Header/Title"), "Home");
    Click("Menu/Screens/Home/Buttons/Play");
    ExpectScreen("GameModes");
    const auto& modes = Resolve<gameplay::match::GameModeModel>()->GameModes();
    ASSERT_EQ(modes.size(), 12u);
    for (const auto& mode : modes) {
        const std::string button = ModeButton(mode.ID());
        ASSERT_FALSE(button.empty()) << mode.ID();
        // Select and Locked must be opposites for each mode, which catches a button showing both
        // or neither.
        EXPECT_EQ(driver_->IsActive(button + "/Primary/Select"), mode.Unlocked) << mode.ID();
        EXPECT_EQ(driver_->IsActive(button + "/Primary/Locked"), !mode.Unlocked) << mode.ID();
    }
    EXPECT_EQ(driver_->TextOf(ModeButton("sumo") + "/Primary/Title"), "Sumo");
    // The default price; kPlaytestCatalogue lists the same mode as free, so this text holds just
    // without the override.
    EXPECT_EQ(driver_->TextOf(ModeButton("sumo") + "/Primary/Prices/Soft"), "40000");
    EXPECT_EQ(driver_->TextOf("Menu/Header/Title"), "Game modes");
    Click("Menu/Header/Back");
    ExpectScreen("Home");
    Click("Menu/Screens/Home/Buttons/Quests");
    ExpectScreen("Quests");
    Click("Menu/Header/Back");
    ExpectScreen("Home");
    EXPECT_FALSE(driver_->IsActive("Menu/Header/Back"));
}

// Hunter has two variants, so its select button opens a second panel that can be closed again, and
// a scene loads when a variant is chosen. Wall to wall has one scene, which loads and then returns
// to the menu by itself.
TEST_F(MenuRunTest, AModeNotBuiltYetReturnsToTheMenuAndAModeWithTwoVariantsAsksWhich) {
    Catalogue(kPlaytestCatalogue);
    Launch();
    Click("Menu/Screens/Home/Buttons/Play");
    const std::string hunter = ModeButton("hunter");
    ASSERT_FALSE(hunter.empty());
    Click(hunter + "/Primary/Select");
    EXPECT_EQ(Scene(), "menu") << "the select button only shows the variants";
    ASSERT_TRUE(driver_->IsActive(hunter + "/Secondary"));
    EXPECT_EQ(driver_->TextOf(hunter + "/Secondary/Second/Text"), "Prey");
    Click(hunter + "/Secondary/Close");
    EXPECT_TRUE(driver_->IsActive(hunter + "/Primary"));
    // Wall to wall holds no mode yet: its scene sends the player back.
    const std::string wall = ModeButton("walltowall");
    ASSERT_FALSE(wall.empty());
    ASSERT_TRUE(driver_->Click(wall + "/Primary/Select"));
    // Remembers that the mode's scene was seen. Without it the wait would succeed at once, because
    // the menu is still the active scene just after the press. The press above skips the Click
    // helper, whose settling frames could run past that short visit.
    bool sawScene = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            sawScene = sawScene || Scene() == "mode_walltowall";
            return sawScene && Scene() == "menu" && Driver();
        },
        900))
        << "the placeholder scene goes back";
    ExpectScreen("Home");
    Click("Menu/Screens/Home/Buttons/Play");
    Click(ModeButton("hunter") + "/Primary/Select");
    // Pressed directly, since the menu may be gone within the settling frames; the scene name
    // alone tells which variant was started.
    ASSERT_TRUE(driver_->Click(ModeButton("hunter") + "/Secondary/Second"));
    ASSERT_TRUE(RunUntil([&] { return Scene() == "mode_prey"; }, 300)) << "the second variant's scene";
}

TEST_F(MenuRunTest, ALockedModeBoughtWithCoinsCostsItsPriceOnceAndStaysUnlocked) {
    Catalogue(kPlaytestCatalogue);
    Launch();
    Earn(6000.0f);
    Click("Menu/Screens/Home/Buttons/Play");
    const std::string funnel = ModeButton("funnel");
    ASSERT_FALSE(funnel.empty());
    ASSERT_TRUE(driver_->IsActive(funnel + "/Primary/Prices/Soft"));
    Click(funnel + "/Primary/Prices/Soft");
    // 6000 earned less the price of 5000 leaves 1000.
    EXPECT_FLOAT_EQ(Balance(CurrencyType::SoftCurrency), 1000.0f);
    EXPECT_TRUE(driver_->IsActive(funnel + "/Primary/Select"));
    // A second press has to be refused, and the balance is checked again after some frames in case
    // a charge comes late.
    EXPECT_FALSE(driver_->Click(funnel + "/Primary/Prices/Soft")) << "the price is gone once bought";
    Host().RunFrames(kSettle);
    EXPECT_FLOAT_EQ(Balance(CurrencyType::SoftCurrency), 1000.0f);
    // The purchase must already be in the store before the restart below, which then shows that
    // the game reads it back.
    EXPECT_TRUE(Stored()->GetInt("GameMode_funnel", 0) == 1);
    Launch();
    EXPECT_TRUE(Resolve<gameplay::match::GameModeModel>()->Find("funnel")->Unlocked);
    EXPECT_FLOAT_EQ(Balance(CurrencyType::SoftCurrency), 1000.0f);
}

// Two rounds for a price of 2 ads: after the first the mode is still locked and the stored count
// is 1, after the second it is unlocked and the count is gone.
TEST_F(MenuRunTest, AModePricedInAdsUnlocksAfterAsManyWatchedAdsAsItAsks) {
    Catalogue(kPlaytestCatalogue);
    Launch();
    Click("Menu/Screens/Home/Buttons/Play");
    const std::string cube = ModeButton("cube");
    ASSERT_FALSE(cube.empty());
    for (int ad = 1; ad <= 2; ++ad) {
        // Each ad has to fill before its button can start it, so the second round waits here
        // again. The two frames after it let the button's text catch up.
        ASSERT_TRUE(RunUntil([] { return services::ads::RewardAd::IsReady(); }, 1500)) << "no ad " << ad;
        Host().RunFrames(2);
        if (ad == 2) {
            // With an ad ready again the button shows the count so far.
            EXPECT_NE(driver_->TextOf(cube + "/Primary/Prices/Ad").find("1/2"), std::string::npos)
                << driver_->TextOf(cube + "/Primary/Prices/Ad");
        }
        Click(cube + "/Primary/Prices/Ad");
        // First waits for the ad to appear, then for it to go. Waiting just for its absence could
        // succeed before the ad had opened.
        ASSERT_TRUE(RunUntil([] { return services::ads::RewardAd::IsRewardedVisible(); }, 60)) << "ad " << ad;
        ASSERT_TRUE(RunUntil([] { return !services::ads::RewardAd::IsRewardedVisible(); }, 600)) << "ad " << ad;
        Host().RunFrames(kSettle);
        if (ad == 1) {
            EXPECT_FALSE(Resolve<gameplay::match::GameModeModel>()->Find("cube")->Unlocked);
            // The fallback of -1 tells a missing key apart from a stored zero.
            EXPECT_EQ(Stored()->GetInt("watched_ads_cube", -1), 1);
        }
    }
    EXPECT_TRUE(Resolve<gameplay::match::GameModeModel>()->Find("cube")->Unlocked);
    EXPECT_TRUE(driver_->IsActive(cube + "/Primary/Select"));
    auto stored = Stored();
    EXPECT_EQ(stored->GetInt("GameMode_cube", 0), 1);
    EXPECT_FALSE(stored->HasKey("watched_ads_cube")) << "the counter is spent";
}

TEST_F(MenuRunTest, SumoStartedFromTheMenuPlaysAMatchReturnsToTheMenuAndItsQuestsPayOnce) {
    Catalogue(kPlaytestCatalogue);
    Launch();
    // This pointer keeps the quest configuration alive through the scene changes, so the reference
    // taken from it below stays valid in the match and back in the menu.
    auto quests = Resolve<progression::quests::QuestsConfig>();
    const auto& played = quests->GlobalQuests[0];  // "global_play": 1 match for its first stage
    ASSERT_EQ(played->ID, "global_play");
    Click("Menu/Screens/Home/Buttons/Play");
    Click(ModeButton("sumo") + "/Primary/Select");
    ASSERT_TRUE(RunUntil([&] { return Scene() == "mode_sumo"; }, 600));
    // The limit is 60 * 400 = 24000, since the match is played to its natural end.
    ASSERT_TRUE(RunUntil([&] { return AtMatchResults(); }, 60 * 400)) << "the match never ended";
    EXPECT_TRUE(played->CurrentStage()->IsCompleted) << "the match start counted";
    float reward = 0.0f;
    // An ASSERT inside a helper returns from that helper alone; this wrapper stops the test as
    // well, so the lines below do not run without a menu.
    ASSERT_NO_FATAL_FAILURE(TakeTheRewardAndGoBackToTheMenu(reward));
    EXPECT_TRUE(driver_->IsActive("Menu/Screens/Home/Buttons/Quests/Badge"));
    // Read after the match reward has been taken, so the difference checked later is the quest's
    // 500 coins alone.
    const float before = Balance(CurrencyType::SoftCurrency);
    Click("Menu/Screens/Home/Buttons/Quests");
    engine::ui::Element* content = driver_->Find("Menu/Screens/Quests/List/Viewport/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_GT(content->ChildCount(), 0u);
    // The name is taken from the list's first child instead of being fixed, because the quests are
    // ordered by progress.
    const std::string first = "Menu/Screens/Quests/List/Viewport/Content/" + content->Child(0).Name();
    ASSERT_TRUE(driver_->IsActive(first + "/Claimable/Claim")) << "the most advanced quest comes first";
    Click(first + "/Claimable/Claim");
    EXPECT_FLOAT_EQ(Balance(CurrencyType::SoftCurrency), before + 500.0f);
    // Claiming moves the quest from stage 0 to stage 1, and the same index is expected after the
    // restart.
    EXPECT_EQ(played->StageIndex, 1);
    Host().RunFrames(120);
    Launch();
    auto again = Resolve<progression::quests::QuestsConfig>();
    EXPECT_EQ(again->GlobalQuests[0]->StageIndex, 1) << "progress survives the restart";
    EXPECT_FALSE(again->GlobalQuests[0]->CurrentStage()->IsCompleted);
    EXPECT_FLOAT_EQ(Balance(CurrencyType::SoftCurrency), before + 500.0f) << "paid once";
}

// Tries to buy with too little, then with the exact price, and compares the car slots, the balance
// and the stored values after each attempt.
TEST_F(MenuRunTest, TheCarStoreBuysIntoTheEmptySlotAndEquipsItAndRefusesAShortfall) {
    Launch();
    auto cars = Resolve<gameplay::cars::CarSelectionModel>();
    ASSERT_TRUE(driver_->IsActive("Menu/Screens/Home/Buttons/Cars"));
    Earn(100.0f);
    Click("Menu/Screens/Home/Buttons/Cars");
    ExpectScreen("CarStore");
    // Slot 0 is the equipped one, so the store is expected to open on the empty slot 1.
    EXPECT_EQ(cars->SelectedCarSlotId(), "slot_1");
    // The buggy costs 20000 coins: refused, nothing changes, nothing is written.
    Click("Menu/Screens/CarStore/Tiles/Tile2");
    EXPECT_EQ(driver_->TextOf("Menu/Screens/CarStore/Info/Name"), "Buggy");
    auto storedBefore = Stored();
    // Compared with the value read after the refusal, so the test holds whether the key is absent,
    // giving "none", or already has an entry.
    const std::string slotBefore = storedBefore->GetString("CarSlot_slot_1", "none");
    storedBefore.reset();
    Click("Menu/Screens/CarStore/Info/Locked/Prices/Soft");
    ExpectScreen("CarStore");
    EXPECT_FLOAT_EQ(Balance(CurrencyType::SoftCurrency), 100.0f);
    EXPECT_FALSE(cars->GetSlotById("slot_1")->HasCar());
    EXPECT_EQ(cars->EquippedCarSlotId(), "slot_0");
    auto storedAfter = Stored();
    EXPECT_EQ(storedAfter->GetString("CarSlot_slot_1", "none"), slotBefore);
    EXPECT_FLOAT_EQ(storedAfter->GetFloat("Currency_SoftCurrency", 0.0f), 100.0f);
    storedAfter.reset();
    // The runner costs 12000: bought into slot 1 and equipped, then back home.
    Earn(11900.0f);
    Click("Menu/Screens/CarStore/Tiles/Tile1");
    Click("Menu/Screens/CarStore/Info/Locked/Prices/Soft");
    EXPECT_FLOAT_EQ(Balance(CurrencyType::SoftCurrency), 0.0f);
    ASSERT_TRUE(cars->GetSlotById("slot_1")->HasCar());
    EXPECT_EQ(cars->GetSlotById("slot_1")->AssignedCar()->ID, "car_runner");
    EXPECT_EQ(cars->EquippedCarSlotId(), "slot_1");
    ExpectScreen("Home");
    EXPECT_FALSE(driver_->IsActive("Menu/Screens/Home/Buttons/Cars")) << "no empty slot is left";
    Launch();
    // Resolved again because the pointer held so far refers to the game from before the restart.
    cars = Resolve<gameplay::cars::CarSelectionModel>();
    EXPECT_EQ(cars->EquippedCarSlotId(), "slot_1");
    EXPECT_EQ(cars->GetSlotById("slot_1")->AssignedCar()->ID, "car_runner");
}

struct FreeModeCase {
    // Serves as the button's name in the mode list, as the scene name after "mode_" and as the
    // test's name suffix. GoogleTest accepts just letters, digits and underscores in such a
    // suffix.
    const char* id;
    float price;         // soft coins to unlock it first; 0 for a free mode
    const char* script;  // the player's scripted input, so it places above last; none: idle
};

// Joins the menu helpers with a parameter, so one test body runs once for each mode listed below.
class FreeModeFromMenuTest : public MenuRunTest, public ::testing::WithParamInterface<FreeModeCase> {};

// A new player, no catalogue override: the free modes start straight from the mode selection,
// Mine arena once bought; the match plays out to its results, and the way back to the menu
// leaves the stored balance grown by the match's reward.
TEST_P(FreeModeFromMenuTest, StartsFromTheModeSelectionAndThePaidRewardIsStoredBackInTheMenu) {
    const FreeModeCase& mode = GetParam();
    // Has to come before Launch, which copies script_ into the launch options. An empty script
    // name leaves it empty, and the player idles.
    if (mode.script[0] != '\0') script_ = (fs::path(CP_ASSETS_DIR) / "input" / "scripts" / mode.script).string();
    Launch();
    if (mode.price > 0.0f) Earn(mode.price);
    Click("Menu/Screens/Home/Buttons/Play");
    const std::string button = ModeButton(mode.id);
    ASSERT_FALSE(button.empty()) << mode.id;
    if (mode.price > 0.0f) {
        EXPECT_FALSE(driver_->IsActive(button + "/Primary/Select")) << "priced: locked for a new player";
        // Its column lies past the viewport's right edge: the list is dragged along first.
        for (int drag = 0; drag < 4; ++drag) {
            // Four drags of 700 pixels to the left, each followed by settling frames, bring the
            // column into view so that the press on its price can land.
            ASSERT_TRUE(driver_->DragBy("Menu/Screens/GameModes/Scroll/Viewport", {0.9f, 0.5f}, {-700.0f, 0.0f}, 8));
            Host().RunFrames(kSettle);
        }
        Click(button + "/Primary/Prices/Soft");
        // The test earned exactly the price, so anything but 0 means that the listed price and the
        // one in the case differ.
        EXPECT_FLOAT_EQ(Balance(CurrencyType::SoftCurrency), 0.0f) << "the price is paid";
    }
    ASSERT_TRUE(driver_->IsActive(button + "/Primary/Select")) << mode.id;
    // Taken after a purchase, so the price is not counted: for a bought mode this is 0 and the
    // final balance equals the reward.
    const float before = Balance(CurrencyType::SoftCurrency);
    ASSERT_TRUE(driver_->Click(button + "/Primary/Select"));
    const std::string scene = std::string("mode_") + mode.id;
    ASSERT_TRUE(RunUntil([&] { return Scene() == scene; }, 600)) << scene;
    ASSERT_TRUE(RunUntil([&] { return AtMatchResults(); }, 60 * 400)) << "the match never ended";
    float reward = 0.0f;
    ASSERT_NO_FATAL_FAILURE(TakeTheRewardAndGoBackToTheMenu(reward));
    EXPECT_GT(reward, 0.0f);
    EXPECT_FLOAT_EQ(Balance(CurrencyType::SoftCurrency), before + reward);
    // The stored value is checked next to the one in memory; a missing key reads as -1 and fails.
    EXPECT_FLOAT_EQ(Stored()->GetFloat("Currency_SoftCurrency", -1.0f), before + reward);
}

INSTANTIATE_TEST_SUITE_P(NewPlayer, FreeModeFromMenuTest,
                         ::testing::Values(FreeModeCase{"colortiles", 0.0f, ""},
                                           FreeModeCase{"hotpotato", 0.0f, "hotpotato_circles.json"},
                                           FreeModeCase{"deathskip", 0.0f, ""}, FreeModeCase{"minearena", 25000.0f, "minearena_roam.json"}),
                         [](const ::testing::TestParamInfo<FreeModeCase>& info) { return std::string(info.param.id); });

// Writes menu_home.png, menu_modes.png and menu_store.png in the test's data folder.
TEST_F(MenuRunTest, WindowedScreenshotsOfHomeModesAndStoreShowReadableText) {
    app::LaunchOptions probe;
    Launch(false);
    if (!game_) GTEST_SKIP() << "no window here";
    // The pixel boxes used at the end are fixed coordinates, so they fit a window of exactly 1280
    // by 720.
    ASSERT_EQ(Host().ScreenWidth(), 1280);
    ASSERT_EQ(Host().ScreenHeight(), 720);
    Earn(15000.0f);
    Host().RunFrames(30);
    // Saves the current frame under the given name and returns its path. EXPECT is used because an
    // ASSERT cannot stand in a lambda that returns a value.
    auto shoot = [&](const std::string& name) {
        const fs::path path = dataDir_ / (name + ".png");
        EXPECT_TRUE(Host().Renderer().SaveScreenshot(path.string()));
        return path;
    };
    const fs::path home = shoot("menu_home");
    Click("Menu/Screens/Home/Buttons/Play");
    Host().RunFrames(30);
    const fs::path modes = shoot("menu_modes");
    Click("Menu/Header/Back");
    Click("Menu/Screens/Home/Buttons/Cars");
    Click("Menu/Screens/CarStore/Tiles/Tile1");
    Host().RunFrames(30);
    const fs::path store = shoot("menu_store");
    // The pictures are examined after the last one is taken. Each count covers one region and sets
    // a minimum of bright pixels, so it shows that light text is present, not what it says.
    EXPECT_GT(BrightPixels(home, 80, 10, 500, 80), 300) << "header title";
    EXPECT_GT(BrightPixels(modes, 40, 150, 1240, 700), 1500) << "mode titles";
    EXPECT_GT(BrightPixels(store, 40, 100, 800, 700), 800) << "car names";
}

}  // namespace
