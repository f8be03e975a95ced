/*
 * Checks how one analytics call is spread over several providers and what each of them records.
 * The tests send events through the static Analytics facade, which passes them to the installed
 * AnalyticsLogic and on to the providers whose type is selected. The device and app analytics
 * write to one shared recorder, which the tests then read by provider name. App analytics also
 * depends on an availability check, whose outcome has to be chosen before the logic is started.
 * Provider masks, log output and the recorder's file are covered too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "platform/AnalyticsRecorder.h"
#include "platform/LocalAppAnalytics.h"
#include "platform/LocalDeviceAnalytics.h"
#include "services/kalden/Analytics.h"
#include "services/kalden/AppMetricaAnalytics.h"
#include "services/kalden/FirebaseAnalytics.h"
#include "services/kalden/InertAnalytics.h"
#include "tests/services/LayerFixture.h"
#include "tests/services/RecordingAnalyticsProvider.h"

namespace {

using kalden::AnalyticsProviderType;
using kalden::EventValues;
using T = AnalyticsProviderType;
using Pairs = std::vector<std::pair<std::string, EventValues>>;
constexpr std::int32_t kAll = kalden::AnalyticsProviderTypes::All;

// The fan-out over the real device- and app-analytics providers and their recorders.
class AnalyticsFanOutTest : public ::testing::Test {
protected:
    // Builds the whole chain from the save to the installed logic. The check outcome is passed on
    // before the providers are initialized, and an ads provider may be given as a source of ad
    // events. A test can call Start again to replace the logic with one that has other settings.
    void Start(kalden::AnalyticsSettings settings = {}, kalden::IAdsProvider* ads = nullptr) {
        kalden::Save::SetImplementation(std::make_shared<kalden::MemorySave>());
        device_ = std::make_shared<platform::LocalDeviceAnalytics>(recorder_);
        app_ = std::make_shared<platform::LocalAppAnalytics>(recorder_);
        app_->SetCheckOutcome(checkOutcome_);
        kalden::AnalyticsLogic::ProviderList providers{
            {T::AppMetrica, std::make_shared<kalden::AppMetricaAnalytics>(device_)},
            {T::Facebook, std::make_shared<kalden::InertAnalytics>()},
            {T::Firebase, std::make_shared<kalden::FirebaseAnalytics>(app_)},
            {T::Tenjin, std::make_shared<kalden::InertAnalytics>()}};
        auto logic = std::make_unique<kalden::AnalyticsLogic>(settings, providers);
        // Install takes over the unique_ptr, so the plain pointer is taken first and used to
        // initialize the logic after it has been installed.
        kalden::AnalyticsLogic* raw = logic.get();
        kalden::Analytics::Install(std::move(logic));
        raw->Initialize(ads);
        // Initialization records events of its own, such as new_session. They are cleared so that
        // a test sees just what it sends.
        recorder_->Clear();
    }
    // The installed logic and the save are both global and are removed so that the next test
    // starts without them.
    void TearDown() override {
        kalden::Analytics::Reset();
        kalden::Save::SetImplementation(nullptr);
    }
    // Gives the event names of one provider in the order they were recorded, which lets a test
    // compare content and order in one check.
    std::vector<std::string> Names(const std::string& provider) const {
        std::vector<std::string> names;
        for (const auto& r : recorder_->RecordsOf(provider)) names.push_back(r.name);
        return names;
    }

    std::shared_ptr<platform::AnalyticsRecorder> recorder_ = std::make_shared<platform::AnalyticsRecorder>();
    std::shared_ptr<platform::LocalDeviceAnalytics> device_;
    std::shared_ptr<platform::LocalAppAnalytics> app_;
    // Read by Start, so a test that needs another outcome sets it beforehand.
    platform::LocalAppAnalytics::CheckOutcome checkOutcome_ = platform::LocalAppAnalytics::CheckOutcome::Available;
};

// A provider is reached only when its bit is in both the settings' mask and the call's mask.
// Taking 4 out of the settings drops Firebase from a call to all; the call with 1 | 8 reaches
// AppMetrica and Tenjin. The visits follow the order of the provider list.
TEST(AnalyticsMaskTest, ProvidersAreSelectedByBothMasksInTheirOrder) {
    std::vector<std::pair<T, std::shared_ptr<test::RecordingAnalyticsProvider>>> recording;
    kalden::AnalyticsLogic::ProviderList providers;
    for (T type : kalden::AnalyticsProviderTypes::Order) {
        auto p = std::make_shared<test::RecordingAnalyticsProvider>();
        recording.emplace_back(type, p);
        providers.emplace_back(type, p);
    }
    kalden::AnalyticsSettings settings;
    settings.EnabledProviders = kalden::AnalyticsProviderTypes::AllExcept(4);
    kalden::AnalyticsLogic logic(settings, providers);
    std::vector<T> order;
    // The callback receives only the interface, so the provider is recognized by comparing its
    // address with the recorded ones.
    logic.ExecuteOnProviders(kAll, [&](kalden::IAnalyticsProvider& p) {
        for (auto& [type, r] : recording) {
            if (r.get() == &p) order.push_back(type);
        }
    });
    EXPECT_EQ(order, (std::vector<T>{T::AppMetrica, T::Facebook, T::Tenjin}));
    order.clear();
    logic.ExecuteOnProviders(1 | 8, [&](kalden::IAnalyticsProvider& p) {
        for (auto& [type, r] : recording) {
            if (r.get() == &p) order.push_back(type);
        }
    });
    EXPECT_EQ(order, (std::vector<T>{T::AppMetrica, T::Tenjin}));
}

// A plain text is sent as a parameter whose key is that text and whose value is empty. The sizes
// are asserted first because the records are then indexed.
TEST_F(AnalyticsFanOutTest, ATextValueBecomesAParameterNamedAfterIt) {
    Start();
    kalden::Analytics::SendEvent(kAll, "game", std::string("window_open"));
    const auto device = recorder_->RecordsOf("AppMetrica");
    const auto app = recorder_->RecordsOf("Firebase");
    ASSERT_EQ(device.size(), 1u);
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(device[0].parameters.dump(), R"({"window_open":""})");
    EXPECT_EQ(app[0].parameters.dump(), R"({"window_open":""})");
    EXPECT_GE(device_->Flushes(), 1) << "every device-analytics send is flushed";
}

// Device analytics keeps the number 3 as a number, while app analytics receives it as the text
// "3". The keys stay in the order of insertion: sorting would put level_count before level_name.
TEST_F(AnalyticsFanOutTest, MapsGoAsCompactJsonInOrderAndAsTextParametersToAppAnalytics) {
    Start();
    EventValues values = EventValues::object();
    values["level_name"] = "sumo";
    values["level_count"] = 3;
    EXPECT_EQ(kalden::CompactJson(values), R"({"level_name":"sumo","level_count":3})");
    kalden::Analytics::SendEvent(kAll, "level_start", values);
    EXPECT_EQ(recorder_->RecordsOf("AppMetrica").at(0).parameters.dump(), R"({"level_name":"sumo","level_count":3})");
    EXPECT_EQ(recorder_->RecordsOf("Firebase").at(0).parameters.dump(), R"({"level_name":"sumo","level_count":"3"})");
}

// With the key "a" given twice neither value is chosen; the event is dropped for all providers and
// the caller sees no exception. The same call with different keys gives two records, one from each
// provider that records.
TEST_F(AnalyticsFanOutTest, RepeatedKeysDropTheEventWithoutThrowing) {
    Start();
    EXPECT_NO_THROW(kalden::Analytics::SendEvent(kAll, "x", Pairs{{"a", EventValues(1)}, {"a", EventValues(2)}}));
    EXPECT_TRUE(recorder_->Records().empty());
    kalden::Analytics::SendEvent(kAll, "x", Pairs{{"a", EventValues(1)}, {"b", EventValues(2)}});
    EXPECT_EQ(recorder_->Records().size(), 2u);
}

// While the check is pending, events for app analytics wait in a queue, but device analytics
// records them at once. When the check passes, the queue is sent in its original order, and
// collection and fatal crash reports are on.
TEST_F(AnalyticsFanOutTest, AppAnalyticsQueuesUntilItsCheckPassesAndKeepsTheOrder) {
    checkOutcome_ = platform::LocalAppAnalytics::CheckOutcome::Pending;
    Start();
    kalden::Analytics::SendEvent(kAll, "first", std::string("a"));
    kalden::Analytics::SendEvent(kAll, "second", EventValues{{"k", "v"}});
    EXPECT_TRUE(recorder_->RecordsOf("Firebase").empty());
    EXPECT_EQ(Names("AppMetrica"), (std::vector<std::string>{"first", "second"}));
    app_->AnswerPendingCheck(platform::LocalAppAnalytics::CheckOutcome::Available);
    const auto app = recorder_->RecordsOf("Firebase");
    ASSERT_EQ(app.size(), 2u);
    EXPECT_EQ(app[0].name, "first");
    EXPECT_EQ(app[1].parameters.dump(), R"({"k":"v"})");
    EXPECT_TRUE(app_->CollectionEnabled());
    EXPECT_TRUE(app_->CrashReportsFatal());
}

// A failed check empties the queue, and events sent later are not queued, so the queue cannot grow
// for a provider that will never send.
TEST_F(AnalyticsFanOutTest, AFailedCheckDropsTheQueueAndStopsQueueing) {
    checkOutcome_ = platform::LocalAppAnalytics::CheckOutcome::Pending;
    Start();
    kalden::Analytics::SendEvent(kAll, "early");
    // The cast relies on Start having registered a FirebaseAnalytics under this type; QueuedCount
    // is read through the concrete class.
    auto* firebase = static_cast<kalden::FirebaseAnalytics*>(kalden::Analytics::Logic()->Find(T::Firebase));
    EXPECT_EQ(firebase->QueuedCount(), 1u);
    app_->AnswerPendingCheck(platform::LocalAppAnalytics::CheckOutcome::Unavailable);
    EXPECT_EQ(firebase->QueuedCount(), 0u);
    kalden::Analytics::SendEvent(kAll, "late");
    EXPECT_EQ(firebase->QueuedCount(), 0u);
    EXPECT_FALSE(firebase->IsInitialized());
    EXPECT_TRUE(recorder_->RecordsOf("Firebase").empty());
}

// Does the setup by hand because Start clears the recorder after initialization, which would
// remove the new_session event checked here.
TEST_F(AnalyticsFanOutTest, TheSessionEventGoesToTheDeviceAnalyticsAtStart) {
    kalden::Save::SetImplementation(std::make_shared<kalden::MemorySave>());
    device_ = std::make_shared<platform::LocalDeviceAnalytics>(recorder_);
    kalden::AnalyticsLogic::ProviderList providers{{T::AppMetrica, std::make_shared<kalden::AppMetricaAnalytics>(device_)}};
    auto logic = std::make_unique<kalden::AnalyticsLogic>(kalden::AnalyticsSettings{}, providers);
    kalden::AnalyticsLogic* raw = logic.get();
    kalden::Analytics::Install(std::move(logic));
    raw->Initialize(nullptr);
    EXPECT_EQ(Names("AppMetrica"), std::vector<std::string>{"new_session"});
    EXPECT_FALSE(device_->Config().firstActivationAsUpdate) << "the very first launch";
    // The save began empty, yet the launch no longer counts as the first one once initialization
    // has run.
    EXPECT_TRUE(kalden::AppMetricaAnalytics::IsFirstLaunch() == false);
}

// Connects a running ad layer to the analytics and checks which of its ad events are recorded,
// under which names and in which order.
TEST_F(AnalyticsFanOutTest, TheLayersAdEventsGoToTheDeviceAnalytics) {
    test::LayerFixture layer;
    platform::LocalMediationScript script;
    script.defaultOutcome = platform::ShowOutcome::WatchToEnd;
    script.adDurationSeconds = 0.2f;
    layer.Start(test::LayerFixture::LocalSettings(), script);
    // The layer is started first because its provider must exist before it can be handed to the
    // analytics.
    Start({}, layer.provider.get());
    auto loadedCount = [&] {
        std::size_t n = 0;
        for (const auto& r : recorder_->RecordsOf("AppMetrica")) n += r.name == "ad_loaded";
        return n;
    };
    ASSERT_TRUE(layer.RunUntil([&] { return loadedCount() >= 3; }, 2000));
    // The three expected loads are already in. The extra frames leave time for a banner load to be
    // recorded, so its absence from the list means something.
    layer.Frames(180);
    std::vector<std::string> loaded;
    for (const auto& r : recorder_->RecordsOf("AppMetrica")) {
        // The ad kind is the key of the event's first parameter, not its value.
        if (r.name == "ad_loaded") loaded.push_back(r.parameters.begin().key());
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{"inter", "reward", "appopen"})) << "never for banners";
    recorder_->Clear();
    // Asks the provider directly, so no cooldown decides whether the ad appears.
    layer.provider->ShowInterstitial(nullptr, "menu");
    layer.Frames(30);
    std::vector<std::string> names;
    for (const auto& r : recorder_->RecordsOf("AppMetrica")) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_started", "ad_revenue", "inter_show", "IA_show", "IR_show", "IRA_show"}));
    EXPECT_EQ(recorder_->RecordsOf("AppMetrica")[0].parameters.dump(), R"({"inter":"menu"})");
    EXPECT_EQ(Names("Firebase"), std::vector<std::string>{"ad_impression"}) << "revenue goes to every receiver";
}

// Reads log output through a ring buffer added to the default logger. With default settings
// Firebase lines do not appear; with LoggedProviders set to 4 they do, while AppMetrica lines
// still stay out.
TEST_F(AnalyticsFanOutTest, LogLinesOnlyForTheSelectedProviderTypes) {
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
    spdlog::default_logger()->sinks().push_back(sink);
    Start();
    kalden::Analytics::Log("hello", T::Firebase);
    kalden::Analytics::LogError("bad", T::Firebase);
    EXPECT_TRUE(sink->last_formatted().empty());
    kalden::AnalyticsSettings logged;
    logged.LoggedProviders = 4;
    Start(logged);
    // The old buffer is exchanged for an empty one after the second Start, so lines logged during
    // that start are not counted. Removing the last sink is right only while this test's sink is
    // the last one added.
    spdlog::default_logger()->sinks().pop_back();
    sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
    spdlog::default_logger()->sinks().push_back(sink);
    kalden::Analytics::Log("hello", T::Firebase);
    kalden::Analytics::Log("quiet", T::AppMetrica);
    const auto lines = sink->last_formatted();
    // The sink is taken off before the assertion, which can end the test early and would otherwise
    // leave it on the global logger.
    spdlog::default_logger()->sinks().pop_back();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[Analytics] [Firebase] hello"), std::string::npos);
}

// Writing to a file needs a configuration file in the directory that switches it on; without one
// the path comes back empty. The directory is deleted first so that files from an earlier run
// cannot affect either check.
TEST_F(AnalyticsFanOutTest, RecorderWritesJsonLinesOnlyWhenSwitchedOn) {
    const std::filesystem::path dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "analytics_lines";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(platform::AnalyticsRecorder::EventsFileFor(dir).empty());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // EventsFileFor reads it.
    std::ofstream(dir / platform::AnalyticsRecorder::kConfigFileName) << R"({"RecordToFile": true})";
    const std::filesystem::path file = platform::AnalyticsRecorder::EventsFileFor(dir);
    ASSERT_FALSE(file.empty());
    {
        // The inner scope ends the recorder's life before the file is opened for reading.
        platform::AnalyticsRecorder recorder(file);
        recorder.Record({"AppMetrica", "level_start", {{"level_name", "sumo"}}});
    }
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    // The comparison is on the exact text, so the order provider, name, parameters and the absence
    // of spaces are part of the format.
    EXPECT_EQ(line, R"({"provider":"AppMetrica","name":"level_start","parameters":{"level_name":"sumo"}})");
}

}  // namespace
