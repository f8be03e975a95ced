/*
 * Runs the gallery scene inside the test process and checks which panel its buttons open. Start
 * launches the game and finds the canvas driver; it has to come first, because Press and
 * ExpectPanel work through that driver. Press also runs the frames a slide needs, so the panel
 * states can be checked right after it. Two tests run headless, and the third needs a window
 * because it counts bright pixels in saved screenshots.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameLauncher.h"
#include "engine/host/EngineHost.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDriver.h"
#include "engine/world/CanvasComponent.h"
#include "engine/world/WorldServices.h"
#include "tests/e2e/InProcessGameTest.h"
#include "tests/e2e/ScreenshotPixels.h"

namespace {

namespace fs = std::filesystem;
using e2e::BrightPixels;

// The order in which Next opens the panels. A panel's index is also the history depth expected on
// reaching it with Next.
constexpr std::array<const char*, 5> kChain = {"Home", "Widgets", "Prices", "Popup", "SafeArea"};
constexpr const char* kScreens = "Gallery/SafeArea/Screens/";
constexpr const char* kState = "Gallery/SafeArea/Header/State";
// Long enough for every slide of a switch (at most 0.5 s each way).
constexpr int kSettleFrames = 75;

// The gallery scene started from the command line, driven through its canvas as a player
// would press its buttons.
class UiGalleryTest : public e2e::InProcessGameTest {
protected:
    UiGalleryTest() : InProcessGameTest("gallery_") {}

    void Start(bool headless) {
        app::LaunchOptions options;
        options.headless = headless;
        options.scene = "ui_gallery";
        // When no game comes up, the reason is kept for the caller to act on: the headless tests
        // fail with it, the windowed one skips.
        skipReason_ = LaunchGame(options);
        if (!game_) return;
        Host().RunFrames(120);
        ASSERT_EQ(Host().Scene().ActiveSceneName(), "ui_gallery");
        driver_ = DriverForLayout("ui_gallery");
        ASSERT_TRUE(driver_) << "no gallery canvas";
    }

    void Press(const std::string& button) {
        ASSERT_TRUE(driver_->Click("Gallery/SafeArea/Nav/" + button)) << button;
        Host().RunFrames(kSettleFrames);
    }

    // Exactly that panel is open and the history is that deep.
    void ExpectPanel(const std::string& panel, std::size_t depth) {
        // Checks the closed panels too, so a panel left open under the current one fails.
        for (const char* name : kChain) {
            EXPECT_EQ(driver_->IsActive(std::string(kScreens) + name), panel == name) << name << " while at " << panel;
        }
        const std::string state = driver_->TextOf(kState);
        // Widgets at depth 1 looks for "Panel: Widgets | History: 1 |". The closing bar keeps 1
        // from matching 10.
        EXPECT_NE(state.find("Panel: " + panel + " | History: " + std::to_string(depth) + " |"), std::string::npos)
            << state;
        EXPECT_EQ(state.find("Switching"), std::string::npos) << state;
    }

    // Held by the derived class, so it is destroyed before anything the base fixture holds.
    std::unique_ptr<engine::ui::UiDriver> driver_;
    std::string skipReason_;
};

TEST_F(UiGalleryTest, NextWalksTheChainAndBackReturnsToTheStart) {
    Start(true);
    ASSERT_TRUE(game_) << skipReason_;
    ExpectPanel("Home", 0);
    for (std::size_t i = 1; i < kChain.size(); ++i) {
        Press("Next");
        ExpectPanel(kChain[i], i);
    }
    Press("Next");  // the end of the chain
    // Next on the last panel must not add to the history either: the depth stays 4.
    ExpectPanel("SafeArea", kChain.size() - 1);
    // The test compares before it decrements, so the body sees 3, 2, 1, 0 and stops before the
    // unsigned index can wrap.
    for (std::size_t i = kChain.size() - 1; i-- > 0;) {
        Press("Back");
        ExpectPanel(kChain[i], i);
    }
    Press("Back");
    ExpectPanel("Home", 0);
}

TEST_F(UiGalleryTest, InjectFitsThePageToTheSafeAreaAndUnderTheBanner) {
    Start(true);
    ASSERT_TRUE(game_) << skipReason_;
    engine::ui::Element* page = driver_->Find("Gallery/SafeArea");
    ASSERT_NE(page, nullptr);
    const engine::ui::Rect before = page->ScreenRect();
    Press("Inject");
    EXPECT_TRUE(driver_->IsActive("Gallery/BannerFrame"));
    const engine::ui::Rect after = page->ScreenRect();
    // These rectangles have y growing upwards: y is the bottom edge and YMax the top one.
    EXPECT_GT(after.x, before.x + 1.0f) << "the notch on the left";
    EXPECT_GT(after.y, before.y + 1.0f) << "the bottom inset";
    EXPECT_LT(after.YMax(), before.YMax() - 1.0f) << "under the banner";
    EXPECT_NE(driver_->TextOf(kState).find("Insets: on"), std::string::npos);
    Press("Inject");
    EXPECT_EQ(page->ScreenRect(), before);
}

TEST_F(UiGalleryTest, WindowedScreenshotsShowReadableTitlePricesAndPopupTexts) {
    Start(false);
    if (!game_) GTEST_SKIP() << "no window here: " << skipReason_;
    // The pixel boxes below are fixed positions in a 1280 x 720 image and would miss their texts
    // at another size.
    ASSERT_EQ(Host().ScreenWidth(), 1280);
    ASSERT_EQ(Host().ScreenHeight(), 720);
    auto shoot = [&](const std::string& name) {
        const fs::path path = dataDir_ / (name + ".png");
        EXPECT_TRUE(Host().Renderer().SaveScreenshot(path.string()));
        return path;
    };
    const fs::path home = shoot("gallery_home");
    Press("Next");
    shoot("gallery_widgets");
    Press("Next");
    const fs::path prices = shoot("gallery_prices");
    Press("Next");
    const fs::path popup = shoot("gallery_popup");
    Press("Next");
    Press("Inject");
    shoot("gallery_safearea_injected");

    // This box is 380 x 46 = 17480 pixels, of which more than 300 must be near white. An
    // unreadable file gives -1 and fails as well.
    EXPECT_GT(BrightPixels(home, 20, 10, 400, 56), 300) << "panel title";
    EXPECT_GT(BrightPixels(prices, 20, 10, 400, 56), 300) << "panel title";
    EXPECT_GT(BrightPixels(prices, 40, 160, 1240, 290), 800) << "price labels";
    EXPECT_GT(BrightPixels(popup, 480, 150, 1140, 220), 300) << "popup header";
    EXPECT_GT(BrightPixels(popup, 480, 300, 1140, 560), 600) << "popup buttons";
}

}  // namespace
