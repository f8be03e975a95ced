/*
 * Follows a reminder from request to display. The event bus passes a request to the
 * NotificationsController, which picks a text in the current language and schedules it with the
 * LocalNotificationCenter; that saves its list as text in Data and shows what is due when ticked.
 * The fixture supplies an in-memory store, a clock moved by hand and a notifier that only records.
 * MakeController has to run before a test uses the bus, because it is what creates it. Building a
 * second centre over the same Data plays the part of a restart.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/sdk/Language.h"
#include "engine/store/PreferenceStore.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "services/notifications/NotificationsController.h"

namespace services::notifications {
namespace {

using engine::json::DateTime;
using platform::notifications::LocalNotificationCenter;

// Stands in for the desktop and keeps each shown reminder as "title|text". The third argument of
// Show is dropped, so no test here can check it. Clearing the flag plays a desktop without a
// notification service.
class RecordingNotifier final : public platform::notifications::IDesktopNotifier {
public:
    bool available = true;
    std::vector<std::string> shown;
    bool Available() const override { return available; }
    bool Show(const std::string& title, const std::string& text, const std::string&) override {
        shown.push_back(title + "|" + text);
        return true;
    }
};

// The store, the language, a stepped wall clock at 2027-01-04 09:00 UTC and the log.
class NotificationsTest : public ::testing::Test {
protected:
    NotificationsTest() {
        // The previous logger is kept so that the destructor can put it back. The new one writes
        // into log_, where LogText reads it.
        previous_ = spdlog::default_logger();
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("notifications-test", std::make_shared<spdlog::sinks::ostream_sink_mt>(log_)));
        // Russian, English, German and French, in that order. With a single entry the random pick
        // has one possible result, so tests can name the exact text.
        config->DailyRewardNotificationConfig.RandomTexts = {
            {{"Награда", "Reward", "Belohnung", "Récompense"}, {"Ждёт", "Waiting", "Wartet", "Attend"}}};
    }
    // Has to happen before log_ is destroyed: the sink writes to that stream by reference, and a
    // default logger left in place would write into a dead object.
    ~NotificationsTest() override { spdlog::set_default_logger(previous_); }

    // Centres made here load and save under one key in the same Data, so a new one sees what an
    // earlier one saved. The lambdas capture the fixture, which must therefore outlive the centre.
    std::shared_ptr<LocalNotificationCenter> MakeCenter() {
        return std::make_shared<LocalNotificationCenter>(
            LocalNotificationCenter::Storage{[this] { return data->GetString(LocalNotificationCenter::kSaveKey); },
                                             [this](const std::string& text) {
                                                 data->SetString(LocalNotificationCenter::kSaveKey, text);
                                                 data->Save();
                                             }},
            notifier);
    }
    std::shared_ptr<NotificationsController> MakeController(bool pushEnabled,
                                                            std::shared_ptr<LocalNotificationCenter> center) {
        // The switch is set before the bus is built, because the bus reads it once at that point.
        // A remote value wins over the default of false.
        remote->SetDefaults({{"push_enabled", false}});
        if (pushEnabled) remote->SetRemoteValue("push_enabled", true);
        bus = std::make_shared<NotificationsEventBus>(config, remote);
        // The fixed seed makes the random choice of text repeatable.
        return std::make_shared<NotificationsController>(config, bus, std::move(center), language,
                                                         std::make_shared<core::utilities::RandomSource>(7u), wall);
    }
    // Counted from the manual clock, not from real time, so In(30) falls due once the clock has
    // been advanced by 30 minutes.
    DateTime In(int minutes) const {
        return DateTime::UtcNow(*wall).AddSeconds(minutes * 60.0);
    }
    std::string LogText() const { return log_.str(); }

    std::shared_ptr<NotificationsConfig> config = std::make_shared<NotificationsConfig>();
    std::shared_ptr<core::Data> data = std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory());
    // Built from *data, so it has to stay below that member: members are initialised in the order
    // they are declared.
    std::shared_ptr<core::sdk::Language> language = std::make_shared<core::sdk::Language>(*data, 0);
    std::shared_ptr<platform::LocalRemoteConfig> remote = std::make_shared<platform::LocalRemoteConfig>();
    std::shared_ptr<engine::ManualWallClock> wall = std::make_shared<engine::ManualWallClock>(
        std::chrono::system_clock::time_point(std::chrono::seconds(1'799'053'200)));
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    // Null until MakeController runs.
    std::shared_ptr<NotificationsEventBus> bus;

private:
    std::ostringstream log_;
    std::shared_ptr<spdlog::logger> previous_;
};

TEST_F(NotificationsTest, ARequestIsScheduledOnTheChannelInTheCurrentLanguageAndShownOnceWhenDue) {
    auto center = MakeCenter();
    auto controller = MakeController(true, center);
    // German at the request and French afterwards: the German text shown at the end proves that
    // the language is read at scheduling time, not at display time.
    language->SetCurrent(core::sdk::LanguageType::German);
    bus->SendDailyRewardNotification(In(30));
    // The text is fixed when scheduled.
    language->SetCurrent(core::sdk::LanguageType::French);

    ASSERT_EQ(center->Scheduled().size(), 1u);
    EXPECT_EQ(center->Scheduled()[0].Channel, "default");
    EXPECT_EQ(center->Scheduled()[0].SmallIconId, "general_small");
    EXPECT_EQ(center->Scheduled()[0].LargeIconId, "general_large");

    // Nothing is due yet, so this tick must neither show the reminder nor drop it.
    controller->Tick();
    EXPECT_TRUE(notifier->shown.empty());
    wall->Advance(std::chrono::minutes(30));
    controller->Tick();
    // The clock stands exactly at the due time, which already counts as due. The second tick shows
    // that a reminder is not repeated.
    controller->Tick();
    EXPECT_EQ(notifier->shown, (std::vector<std::string>{"Belohnung|Wartet"}));
    EXPECT_TRUE(center->Scheduled().empty());
    // A new centre loads the saved list, so this checks that the removal was stored and not just
    // made in memory.
    EXPECT_TRUE(MakeCenter()->Scheduled().empty());
}

TEST_F(NotificationsTest, NothingIsScheduledWhilePushIsOffAndTheSwitchIsReadOnceWhenTheBusIsBuilt) {
    auto center = MakeCenter();
    auto controller = MakeController(false, center);
    bus->SendDailyRewardNotification(In(1));
    // A server change while the game runs counts from the next start.
    remote->SetRemoteValue("push_enabled", true);
    bus->SendDailyRewardNotification(In(1));
    // Covers both requests: the one made with push off, and the one made after the remote value
    // had changed.
    EXPECT_TRUE(center->Scheduled().empty());
}

TEST_F(NotificationsTest, ScheduledRemindersSurviveARestartAndEachRequestAddsOne) {
    {
        auto center = MakeCenter();
        // Never called directly, but it must stay alive: it is the link between the bus and the
        // centre, and without it the requests would go nowhere.
        auto controller = MakeController(true, center);
        bus->SendDailyRewardNotification(In(60));
        // Identical to the request before it. Requests are not merged, so two entries are expected
        // after the restart.
        bus->SendDailyRewardNotification(In(60));
    }
    auto center = MakeCenter();
    ASSERT_EQ(center->Scheduled().size(), 2u);
    EXPECT_EQ(center->Scheduled()[0].Title, "Reward");
    // A reminder that fell due while the game was closed shows at the next run.
    wall->Advance(std::chrono::hours(2));
    // This second run has no controller, so the centre is updated directly. Two hours have passed
    // and both reminders were due after one.
    center->Update(DateTime::UtcNow(*wall));
    EXPECT_EQ(notifier->shown.size(), 2u);
}

TEST_F(NotificationsTest, WithNoNotificationServiceADueReminderIsLoggedAndSkipped) {
    notifier->available = false;
    auto center = MakeCenter();
    auto controller = MakeController(true, center);
    bus->SendDailyRewardNotification(In(0));
    controller->Tick();
    EXPECT_TRUE(notifier->shown.empty());
    // A due reminder leaves the list even though it could not be shown, so it is not tried again
    // later.
    EXPECT_TRUE(center->Scheduled().empty());
    EXPECT_NE(LogText().find("no notification service; skipped \"Reward\""), std::string::npos) << LogText();
}

TEST_F(NotificationsTest, AKindWithoutTextsWarnsAndSchedulesNothing) {
    // Done before the controller is built and the request is sent, so there is no text to pick
    // from.
    config->DailyRewardNotificationConfig.RandomTexts.clear();
    auto center = MakeCenter();
    auto controller = MakeController(true, center);
    bus->SendDailyRewardNotification(In(5));
    EXPECT_TRUE(center->Scheduled().empty());
    EXPECT_NE(LogText().find("has no texts"), std::string::npos);
}

TEST_F(NotificationsTest, AStoredListThatIsBrokenReadsAsEmptyAndTheShippedAssetValidates) {
    // Valid JSON, but no usable entry: an object whose time cannot be read, a number and a string.
    // The text set further down is not JSON at all. Neither may throw while the centre loads, and
    // both give an empty list.
    data->SetString(LocalNotificationCenter::kSaveKey, R"([{"Title":"x","FireTime":"soon"}, 5, "y"])");
    EXPECT_TRUE(MakeCenter()->Scheduled().empty());
    data->SetString(LocalNotificationCenter::kSaveKey, "{");
    EXPECT_TRUE(MakeCenter()->Scheduled().empty());

    const NotificationsConfig shipped = NotificationsConfig::Load(std::filesystem::path(CP_ASSETS_DIR) / "config");
    // Validate returns a description of what is wrong, so empty text means the shipped file
    // passes.
    EXPECT_EQ(shipped.Validate(), "");
    EXPECT_GE(shipped.DailyRewardNotificationConfig.RandomTexts.size(), 1u);
    EXPECT_EQ(shipped.DailyRewardNotificationConfig.RandomTexts[0].Title.En(), "Daily reward");
}

}  // namespace
}  // namespace services::notifications
