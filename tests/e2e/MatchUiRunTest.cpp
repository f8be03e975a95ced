/*
 * Plays a Sumo match in process and checks its interface from the HUD to the results panel, with
 * rewarded ads scripted in advance. A test writes its ad script, launches through Start, waits
 * with RunUntil for a match state or an ad to pass, then presses buttons by path and compares
 * balance, state and panels. The helpers look up scope, canvas and driver afresh on use, so they
 * follow a scene reload, but they need the Sumo scene active. The last test opens a window and
 * reads saved screenshots through Shot, at the rectangles the canvas reports.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameLauncher.h"
#include "core/currency/CurrencyModel.h"
#include "core/participants/PlayersModel.h"
#include "core/sceneswitch/IUiInputReceiver.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "engine/host/EngineHost.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDriver.h"
#include "engine/world/CanvasComponent.h"
#include "gameplay/car/BaseCarView.h"
#include "gameplay/match/ResurrectionModel.h"
#include "platform/LocalMediationSdk.h"
#include "services/ads/AdsRuntime.h"
#include "services/ads/RewardAd.h"
#include "tests/e2e/InProcessGameTest.h"

namespace {

namespace fs = std::filesystem;
using core::state::MatchResult;
using core::state::MatchState;

// Prefix that the tests extend: with "RestartButton" it gives
// "MatchUi/GameOverPanel/Window/RestartButton". It is a plain C string, so it has to become a
// std::string before + can join it to a literal.
constexpr const char* kResults = "MatchUi/GameOverPanel/Window/";

// A Sumo match against bots played headless with the test ads scripted, its interface
// pressed by path as the player would.
class MatchUiRunTest : public e2e::InProcessGameTest {
protected:
    MatchUiRunTest() : InProcessGameTest("matchui_") {}

    // Rewarded outcomes in order; interstitials close by themselves.
    void Script(const std::string& rewarded) {
        // The argument is pasted between the brackets as raw JSON, so the caller supplies quotes
        // and commas: a quoted "CloseEarly" ends the text with "rewarded": ["CloseEarly"]}. The
        // tests write this before Start.
        WriteAdScript(
            R"({"fillDelaySeconds": 0.2, "adDurationSeconds": 2, "earlyCloseSeconds": 0.5, "defaultOutcome": "WatchToEnd", "rewarded": [)" +
            rewarded + "]}");
    }

    // Launches straight into the Sumo scene with a fixed seed and the named input script, then
    // waits until both scope and canvas exist, because State, Balance and Driver dereference them
    // without a check.
    void Start(const std::string& input = "sumo_centre.json", bool headless = true) {
        app::LaunchOptions options;
        options.headless = headless;
        options.scene = "mode_sumo";
        options.seed = 7;
        options.inputScript = (fs::path(CP_ASSETS_DIR) / "input" / "scripts" / input).string();
        const std::string failure = LaunchGame(options);
        if (!headless && !game_) GTEST_SKIP() << "no window here: " << failure;
        ASSERT_TRUE(game_) << failure;
        ASSERT_TRUE(RunUntil([&] { return Scope() && Canvas(); }, 600)) << "the match scene loads";
    }

    // Null while another scene is active, which lets RunUntil poll across a reload. Once the menu
    // is up, State and Balance can no longer be called.
    std::shared_ptr<engine::di::LifetimeScope> Scope() {
        return Host().Scene().ActiveSceneName() == "mode_sumo" ? SceneScope() : nullptr;
    }
    engine::ui::Canvas* Canvas() { return CanvasOf("MatchCanvas"); }
    // Built anew on each call from the current canvas, so no driver is kept across a reload.
    engine::ui::UiDriver Driver() { return engine::ui::UiDriver(*Canvas(), Host().UiEvents()); }
    bool Click(const std::string& path) { return Driver().Click(path); }
    bool Shown(const std::string& path) { return Driver().IsActive(path); }

    MatchState State() { return Scope()->Resolve<core::state::MatchStateModel>()->State(); }
    float Balance() {
        return Scope()->Resolve<core::currency::CurrencyModel>()->GetCurrencyAmount(core::config::CurrencyType::SoftCurrency);
    }
    platform::LocalMediationSdk& Network() { return game_->Ads()->Mediation(); }

    // Drops the player's car below the arena: the fall rule kills it.
    void DropPlayer() {
        auto players = Scope()->Resolve<core::participants::PlayersModel>();
        engine::scene::GameObject* car = players->Player()->EntityView().Get();
        ASSERT_NE(car, nullptr);
        // Height -12 lies far under the arena; the revive test counts a car above -1 as back on
        // it.
        car->GetComponent<gameplay::car::BaseCarView>()->Warp({0.0f, -12.0f, 0.0f}, engine::Quat{});
    }

    // Lets the match run to its results within a limit of 60 * 200 = 12000, then checks that the
    // results panel has replaced the HUD.
    void PlayToResults() {
        ASSERT_TRUE(RunUntil([&] { return State() == MatchState::MatchResults; }, 60 * 200)) << "the match ends";
        ASSERT_TRUE(Shown("MatchUi/GameOverPanel"));
        ASSERT_FALSE(Shown("MatchUi/Hud"));
    }
};

// The match ends in the results; a watched ad doubles the reward once, and neither a
// second press nor the ad's close pays again; restart reloads the match.
TEST_F(MatchUiRunTest, TheResultsDoubleTheRewardOnceForAWatchedAdThenRestartReloadsTheMatch) {
    Script(R"("WatchToEnd", "WatchToEnd")");
    Start();
    EXPECT_TRUE(Shown("MatchUi/Hud"));
    EXPECT_TRUE(Shown("MatchUi/Hud/Speedometer"));
    PlayToResults();
    const float reward = Scope()->Resolve<core::currency::CurrencyModel>()->Reward();
    ASSERT_GT(reward, 0.0f);
    // Taken with the results already open, so the later comparisons measure just what the ad adds.
    const float paid = Balance();
    // The label drops the fraction: a reward of 120.7 must read "Reward: 120".
    EXPECT_EQ(Driver().TextOf(std::string(kResults) + "RewardPanel/RewardText"),
              "Reward: " + std::to_string(static_cast<int>(reward)));
    // The leaderboard rows around the player, the player's own among them.
    EXPECT_TRUE(RunUntil([&] { return Driver().TextOf(std::string(kResults) + "LeaderboardPanel/LeaderboardRows/Row0/Position") == "1."; }, 300))
        << "the local leaderboard fills the first row";
    ASSERT_TRUE(Shown(std::string(kResults) + "MultiplyRewardButton")) << "a rewarded ad is ready";
    ASSERT_TRUE(Click(std::string(kResults) + "MultiplyRewardButton"));
    ASSERT_TRUE(Network().IsShowing());
    // A second press while the ad runs lands on the ad's screen or the non-interactable button.
    Click(std::string(kResults) + "MultiplyRewardButton");
    // The ad has to finish before the balance means anything; the five frames after it leave room
    // for the reward to be credited.
    ASSERT_TRUE(RunUntil([&] { return !Network().IsShowing(); }, 600));
    Host().RunFrames(5);
    // With 300 paid and a reward of 120 this expects 420; a second payment would give 540.
    EXPECT_FLOAT_EQ(Balance(), paid + reward) << "paid exactly once more";
    EXPECT_FALSE(Shown(std::string(kResults) + "MultiplyRewardButton"));
    // Click has to report false for the hidden button, and the 120 frames that follow would expose
    // a payment arriving late.
    EXPECT_FALSE(Click(std::string(kResults) + "MultiplyRewardButton"));
    Host().RunFrames(120);
    EXPECT_FLOAT_EQ(Balance(), paid + reward);
    EXPECT_TRUE(Shown(std::string(kResults) + "GoToMenuButton"));

    // Holding the old scope keeps its address taken, so a differing pointer from Scope() proves
    // that a new scope was made. It is released once the reload is confirmed.
    auto before = Scope();
    ASSERT_TRUE(Click(std::string(kResults) + "RestartButton"));
    ASSERT_TRUE(RunUntil([&] { return Scope() && Scope() != before && Canvas(); }, 900)) << "the match scene reloads";
    before.reset();
    Host().RunFrames(2);
    EXPECT_NE(State(), MatchState::MatchResults);
    EXPECT_TRUE(Shown("MatchUi/Hud"));
}

// An ad closed before its end pays nothing and gives the button back; the menu button
// reaches the menu.
TEST_F(MatchUiRunTest, AnAdClosedEarlyPaysNothingAndTheMenuButtonReachesTheMenu) {
    Script(R"("CloseEarly")");
    Start();
    PlayToResults();
    const float paid = Balance();
    ASSERT_TRUE(Click(std::string(kResults) + "MultiplyRewardButton"));
    // This ad ends after 0.5 seconds instead of the full 2, and the balance must then equal the
    // amount read before the press.
    ASSERT_TRUE(RunUntil([&] { return !Network().IsShowing(); }, 600));
    Host().RunFrames(5);
    EXPECT_FLOAT_EQ(Balance(), paid);
    ASSERT_TRUE(Shown(std::string(kResults) + "MultiplyRewardButton")) << "the button comes back";
    // The match canvas is the scene's interface input, switched off while a full-screen ad is up.
    auto input = Scope()->Resolve<core::sceneswitch::IUiInputReceiver>();
    // The press under disabled input is judged by its effect, a GoToMenuButton that stays hidden.
    // The same press after input returns does reveal it, which shows that the switch was what
    // blocked the first.
    input->SetInputEnabled(false);
    EXPECT_FALSE(Canvas()->RaycasterEnabled());
    Click(std::string(kResults) + "SingleRewardButton");
    EXPECT_FALSE(Shown(std::string(kResults) + "GoToMenuButton")) << "no press reaches the panel";
    input->SetInputEnabled(true);
    ASSERT_TRUE(Click(std::string(kResults) + "SingleRewardButton"));
    ASSERT_TRUE(Click(std::string(kResults) + "GoToMenuButton"));
    // The scene name comes from the host because Scope() is null once the menu is active.
    ASSERT_TRUE(RunUntil([&] { return Host().Scene().ActiveSceneName() == "menu"; }, 900));
}

// The player falls off, revives once for a watched ad and plays on; the next fall, with
// the one revive used, is a defeat at once.
TEST_F(MatchUiRunTest, AFallenPlayerRevivesOnceForAnAdAndTheNextFallIsADefeat) {
    Script(R"("WatchToEnd")");
    Start();
    // Both conditions matter: the fall has to happen during play, and the popup's ad button must
    // find an ad ready, as the network is expected to be showing right after the press.
    ASSERT_TRUE(RunUntil([&] { return State() == MatchState::Game && services::ads::RewardAd::IsReady(); }, 600));
    Host().RunFrames(30);
    DropPlayer();
    ASSERT_TRUE(RunUntil([&] { return State() == MatchState::ResurrectionPopup; }, 120));
    ASSERT_TRUE(Shown("MatchUi/ResurrectionPopup"));
    EXPECT_EQ(Driver().TextOf("MatchUi/ResurrectionPopup/Window/TimerPanel/TimerText"), "3");
    ASSERT_TRUE(Click("MatchUi/ResurrectionPopup/Window/AdButton"));
    ASSERT_TRUE(Network().IsShowing());
    ASSERT_TRUE(RunUntil([&] { return State() == MatchState::Game; }, 600)) << "revived when the ad closes";
    EXPECT_TRUE(Shown("MatchUi/Hud"));
    auto resurrection = Scope()->Resolve<gameplay::match::ResurrectionModel>();
    EXPECT_EQ(resurrection->RevivesCount(), 1);
    auto players = Scope()->Resolve<core::participants::PlayersModel>();
    ASSERT_TRUE(players->Player()->IsAlive());
    Host().RunFrames(60);
    // The car was sent to -12, so a height above -1 after 60 frames shows that it was moved back
    // and did not drop again.
    EXPECT_GT(players->Player()->EntityView().Get()->GetTransform().Position().y, -1.0f) << "back on the arena";
    EXPECT_EQ(State(), MatchState::Game) << "plays on";

    DropPlayer();
    // Waits for whatever state follows Game and tests it afterwards: a second popup would also end
    // this wait, and then fail the next line.
    ASSERT_TRUE(RunUntil([&] { return State() != MatchState::Game; }, 120));
    EXPECT_EQ(State(), MatchState::GameOverAnimation) << "no second offer";
    EXPECT_EQ(Scope()->Resolve<core::state::MatchResultModel>()->Result(), MatchResult::Defeat);
    // The scene was not reloaded, so this is the same model as before the second fall, and a count
    // still at 1 means no further revive.
    EXPECT_EQ(resurrection->RevivesCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return State() == MatchState::MatchResults; }, 300));
    EXPECT_TRUE(Shown(std::string(kResults) + "Header/DefeatTitle"));
}

// A screenshot, top-left origin, with lookups at a canvas element's rectangle.
class Shot {
public:
    // Asks stb_image for three channels, so pixels_ is packed RGB with w_ * 3 bytes a row whatever
    // the file holds; channels_ receives the file's own count. A failed load leaves pixels_ null,
    // so Loaded must be checked before a lookup.
    explicit Shot(const fs::path& png) { pixels_ = stbi_load(png.c_str(), &w_, &h_, &channels_, 3); }
    ~Shot() {
        if (pixels_ != nullptr) stbi_image_free(pixels_);
    }
    bool Loaded() const { return pixels_ != nullptr; }

    // Pixels of the element's rectangle (screen pixels, lower-left origin) within `tolerance`
    // of the colour on every channel, 0..255.
    int Near(const engine::ui::Rect& rect, std::array<int, 3> rgb, int tolerance) const {
        int count = 0;
        ForEach(rect, [&](const unsigned char* p) {
            bool near = true;
            // With a tolerance of 40, white matches channels from 215 to 255; one channel outside
            // that range rejects the pixel.
            for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - rgb[c]) <= tolerance;
            if (near) ++count;
        });
        return count;
    }
    // The colour at a point inside the rectangle, as fractions of its size from the lower left.
    std::array<int, 3> At(const engine::ui::Rect& rect, float fx, float fy) const {
        const int x = static_cast<int>(rect.x + rect.width * fx);
        // Rectangles count y upwards and image rows count downwards, so y is flipped: in an image
        // 720 high, a rectangle at y 100 with height 50 and fy 0.5 gives 719 - 125 = row 594. The
        // clamp below moves a point outside the image to its nearest edge pixel.
        const int y = h_ - 1 - static_cast<int>(rect.y + rect.height * fy);
        const unsigned char* p = pixels_ + (std::clamp(y, 0, h_ - 1) * w_ + std::clamp(x, 0, w_ - 1)) * 3;
        return {p[0], p[1], p[2]};
    }

private:
    template <typename F>
    void ForEach(const engine::ui::Rect& rect, F f) const {
        // Turns the rectangle into half-open ranges clipped to the image: for a height of 720, y
        // 100 and height 50 give rows 570 to 619. A rectangle wholly outside leaves an empty
        // range, so f is not called.
        const int x0 = std::max(0, static_cast<int>(rect.x));
        const int x1 = std::min(w_, static_cast<int>(rect.x + rect.width));
        const int y0 = std::max(0, h_ - static_cast<int>(rect.y + rect.height));
        const int y1 = std::min(h_, h_ - static_cast<int>(rect.y));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) f(pixels_ + (y * w_ + x) * 3);
        }
    }

    unsigned char* pixels_ = nullptr;
    int w_ = 0, h_ = 0, channels_ = 0;
};

// Largest difference on a single channel, not a sum: {43, 58, 76} against {50, 50, 76} is 8. A
// limit of 24 therefore lets each channel drift by up to 24.
int Distance(std::array<int, 3> a, std::array<int, 3> b) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[c] - b[c]));
    return d;
}

// Windowed (SDL_VIDEODRIVER=offscreen): the HUD in a match and the results panel, written
// to the test folder as matchui_hud.png and matchui_results.png, their texts readable
// against their panels and the buttons in their colours at the layout's places.
TEST_F(MatchUiRunTest, WindowedHudAndResultsScreenshotsAreReadable) {
    WriteAdScript(R"({"fill": false})");
    Start("sumo_centre.json", false);
    ASSERT_EQ(Host().ScreenWidth(), 1280);
    ASSERT_TRUE(RunUntil([&] { return State() == MatchState::Game; }, 600));
    Host().RunFrames(90);
    const fs::path hudPath = fs::path(CP_TEST_BINARY_DIR) / "matchui_hud.png";
    ASSERT_TRUE(Host().Renderer().SaveScreenshot(hudPath.string()));
    {
        Shot hud(hudPath);
        ASSERT_TRUE(hud.Loaded());
        for (const char* label : {"MatchUi/Hud/Speedometer/SpeedText", "MatchUi/Hud/PlayerCounter/Count"}) {
            // More than 40 near-white pixels inside the label's rectangle count as readable text;
            // the characters themselves are not compared.
            EXPECT_GT(hud.Near(Canvas()->Find(label)->ScreenRect(), {255, 255, 255}, 40), 40) << label;
        }
        const engine::ui::Rect pause = Canvas()->Find("MatchUi/Hud/PauseButton")->ScreenRect();
        // Sampled a tenth in from the lower-left corner, away from the centre, so that the
        // button's background is what gets compared.
        EXPECT_LE(Distance(hud.At(pause, 0.1f, 0.1f), {0x2B, 0x3A, 0x4C}), 24) << "the pause button's colour";
    }

    // Nothing is pressed after the fall, so the run goes on to the defeat that the header checks
    // below rely on.
    DropPlayer();
    PlayToResults();
    Host().RunFrames(3);
    auto rect = [&](const std::string& path) { return Canvas()->Find(std::string(kResults) + path)->ScreenRect(); };
    const fs::path resultsPath = fs::path(CP_TEST_BINARY_DIR) / "matchui_results.png";
    ASSERT_TRUE(Host().Renderer().SaveScreenshot(resultsPath.string()));
    {
        Shot results(resultsPath);
        ASSERT_TRUE(results.Loaded());
        EXPECT_LE(Distance(results.At(rect("Header"), 0.03f, 0.5f), {0xB8, 0x3A, 0x3A}), 24) << "the defeat header";
        EXPECT_GT(results.Near(rect("Header/DefeatTitle"), {255, 255, 255}, 40), 300) << "the title on its header";
        const engine::ui::Rect reward = rect("RewardPanel/RewardText");
        // Here the difference must be large: at least one channel has to lie more than 120 from
        // the gold, so the text checked next stands out from its background.
        EXPECT_GT(Distance(results.At(rect("RewardPanel"), 0.02f, 0.5f), {0xFF, 0xD2, 0x4A}), 120) << "a dark reward panel";
        EXPECT_GT(results.Near(reward, {0xFF, 0xD2, 0x4A}, 40), 300) << "the gold reward text on it";
        EXPECT_LE(Distance(results.At(rect("SingleRewardButton"), 0.05f, 0.5f), {0x2F, 0x6F, 0xB5}), 24) << "collect button";
        EXPECT_GT(results.Near(rect("SingleRewardButton/Label"), {255, 255, 255}, 40), 60) << "collect label";
    }
    // Collecting the single reward brings up the exit buttons, so they need a screenshot of their
    // own.
    ASSERT_TRUE(Click(std::string(kResults) + "SingleRewardButton"));
    // Moves the pointer into a corner, so that no hover highlight can shift the button colours
    // sampled next.
    Host().UiEvents().PointerMove(engine::ui::PointerEventData::kMouse, {4.0f, 4.0f});
    Host().RunFrames(3);
    const fs::path exitsPath = fs::path(CP_TEST_BINARY_DIR) / "matchui_results_exits.png";
    ASSERT_TRUE(Host().Renderer().SaveScreenshot(exitsPath.string()));
    Shot exits(exitsPath);
    ASSERT_TRUE(exits.Loaded());
    EXPECT_LE(Distance(exits.At(rect("GoToMenuButton"), 0.05f, 0.5f), {0x4A, 0x55, 0x66}), 24) << "menu button";
    EXPECT_LE(Distance(exits.At(rect("RestartButton"), 0.05f, 0.5f), {0x2E, 0x9E, 0x48}), 24) << "restart button";
    EXPECT_GT(exits.Near(rect("GoToMenuButton/Label"), {255, 255, 255}, 40), 60) << "menu label";
    EXPECT_GT(exits.Near(rect("RestartButton/Label"), {255, 255, 255}, 40), 60) << "restart label";
}

}  // namespace
