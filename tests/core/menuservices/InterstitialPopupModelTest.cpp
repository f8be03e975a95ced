/*
 * Follows the popup model through its requests by recording each raised event as a word in a list,
 * so a test can compare both which events came and in what order. The model takes its timer from a
 * factory that shares a timer model with the test, and a test moves time forward by ticking a
 * controller over that same model. A refused popup is reported as closed, which is why "closed"
 * alone in the list means that nothing was shown.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "core/menuservices/InterstitialPopupModel.h"
#include "core/timers/TimerController.h"

namespace core::menuservices {
namespace {

class InterstitialPopupModelTest : public ::testing::Test {
protected:
    std::shared_ptr<timers::TimerModel> timerModel = std::make_shared<timers::TimerModel>();
    std::shared_ptr<timers::TimerFactory> factory = std::make_shared<timers::TimerFactory>(timerModel);
    std::shared_ptr<InterstitialPopupsConfig> config = [] {
        auto c = std::make_shared<InterstitialPopupsConfig>();
        // The flag marks a popup as already owned: no_ads is refused below, starter_pack is not.
        c->PopupsDisplayOrder = {{"starter_pack", false}, {"no_ads", true}};
        c->TimedShowInterval = 1.0f;
        return c;
    }();
    InterstitialPopupModel model{factory, config};
    std::vector<std::string> events;
    // Declared after the model, so the connections are destroyed before the model they point into.
    engine::ConnectionList connections;

    void SetUp() override {
        connections += model.PreparePopupRequest.Connect([this] { events.push_back("prepare"); });
        connections += model.ShowPopupRequest.Connect([this] { events.push_back("show"); });
        connections += model.PopupClosed.Connect([this] { events.push_back("closed"); });
        connections += model.AdPopupUnavailable.Connect([this] { events.push_back("unavailable"); });
    }
};

TEST_F(InterstitialPopupModelTest, TimedOfferTimerRunsFromConstructionOnScaledTime) {
    timers::TimerController controller(timerModel, std::make_shared<engine::Clock>());
    EXPECT_FALSE(model.IsTimedPopupReady());
    // The first number is the scaled time and the second the unscaled one. Five unscaled seconds
    // with zero scaled leave the 1.0 interval untouched; the next tick adds 1.5 scaled and passes
    // it.
    controller.Tick(timers::FrameTime{0.0f, 5.0f});
    EXPECT_FALSE(model.IsTimedPopupReady());
    controller.Tick(timers::FrameTime{1.5f, 1.5f});
    EXPECT_TRUE(model.IsTimedPopupReady());
    // A ready timer does not by itself mean a popup can be shown: the call ends in "closed" with
    // nothing visible.
    model.ShowTimedPopup();
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(model.IsPopupVisible());
}

TEST_F(InterstitialPopupModelTest, UnknownInstantPopupIsLoggedAndRefused) {
    std::ostringstream logged;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    ASSERT_NO_THROW(model.ShowPopupInstant(InterstitialPopupConfig{"missing_offer", false}));
    // The sink writes into the local stream, so the earlier logger has to be back before that
    // stream goes away.
    spdlog::set_default_logger(previous);
    EXPECT_NE(logged.str().find("[error] Interstitial popup with id missing_offer not found"), std::string::npos)
        << logged.str();
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(model.IsPopupVisible());
}

TEST_F(InterstitialPopupModelTest, InstantPopupShowsUnlessOwnedOrAnotherIsVisible) {
    // The argument says false, but the popup is still refused, so ownership is taken from the
    // configured list and not from the argument.
    model.ShowPopupInstant(InterstitialPopupConfig{"no_ads", false});
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    events.clear();
    model.ShowPopupInstant(InterstitialPopupConfig{"starter_pack", false});
    EXPECT_EQ(events, (std::vector<std::string>{"prepare", "show"}));
    EXPECT_TRUE(model.IsPopupVisible());
    EXPECT_TRUE(model.IsShownInstantly());
    events.clear();
    model.ShowPopupInstant(InterstitialPopupConfig{"starter_pack", false});
    // The refused second request raises "closed" while the first popup remains visible. That is
    // why the first ClosePopup below still has something to close, and the second one raises
    // nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    events.clear();
    model.ClosePopup();
    model.ClosePopup();
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(model.IsPopupVisible());
}

TEST_F(InterstitialPopupModelTest, InterstitialStartReportsNoOfferDue) {
    model.OnInterstitialStarted();
    EXPECT_EQ(events, (std::vector<std::string>{"unavailable"}));
}

}  // namespace
}  // namespace core::menuservices
