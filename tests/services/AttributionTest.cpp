/*
 * Tests two parts of the attribution path: ConversionValues, which turns revenue into postback
 * values that only rise, and TenjinAnalytics, which forwards events and reports installs once the
 * mediation network is ready. A recording SDK takes the place of the real one and keeps what it is
 * given. Persistent state goes through kalden::Save, which each fixture points at its own
 * in-memory store and clears afterwards. Time is a variable in the first part and a mediation
 * network advanced by hand in the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsRecorder.h"
#include "platform/LocalAttributionSdk.h"
#include "platform/LocalDeviceAnalytics.h"
#include "platform/LocalMediationSdk.h"
#include "services/kalden/Analytics.h"
#include "services/kalden/AppMetricaAnalytics.h"
#include "services/kalden/ConversionValues.h"
#include "services/kalden/Save.h"
#include "services/kalden/TenjinAnalytics.h"

namespace {

using kalden::ConversionValues;

// Records the conversion values it is given; answers attribution with a set map.
class RecordingAttributionSdk final : public platform::IAttributionSdk {
public:
    // A missing coarse value marks the one-argument overload, so a comparison also tells which
    // overload was used. The defaulted operator== lets whole vectors of these be compared.
    struct Sent {
        int value;
        std::optional<std::string> coarse;
        bool operator==(const Sent&) const = default;
    };
    void DebugLogs() override {}
    void OptInOutUsingCMP() override {}
    void SetAppStoreType(int) override {}
    // Reports the connection before returning, so tests need no waiting between connecting and
    // checking.
    void Connect(std::function<void()> connected) override {
        if (connected) connected();
    }
    void SendEvent(const std::string& name) override { events.push_back(name); }
    // Name and value are joined with "=", so "b" with "1" is stored as "b=1" in the same list as
    // plain events, which keeps their relative order.
    void SendEvent(const std::string& name, const std::string& value) override { events.push_back(name + "=" + value); }
    void SubscribeAppLovinImpressions() override {}
    void AppLovinImpressionFromJSON(const std::string& json) override { impressions.push_back(json); }
    std::string GetAnalyticsInstallationId() const override { return "install-1"; }
    // Answers at once with the map as it is at that moment, so a test must fill attribution before
    // the connection is made.
    void GetAttributionInfo(std::function<void(const Attribution&)> answer) override { answer(attribution); }
    void UpdatePostbackConversionValue(int value) override { sent.push_back({value, std::nullopt}); }
    void UpdatePostbackConversionValue(int value, const std::string& coarse) override { sent.push_back({value, coarse}); }

    Attribution attribution;
    std::vector<Sent> sent;
    std::vector<std::string> events;
    std::vector<std::string> impressions;
};

// A fixed start in seconds, so cases can name stored install times relative to it: 1699913600 is
// 86400 seconds, or 24 hours, earlier.
constexpr std::int64_t kStart = 1'700'000'000;

// The steps of a case run in order on one ConversionValues object and one store, so revenue totals
// and the last value sent carry over from step to step.
struct Step {
    double hours;  // since the first call
    char kind;     // 'a' ad revenue, 'i' purchase, 's' subscription
    float revenue;
    int value;  // -1: nothing sent
    const char* coarse = nullptr;
};

struct ConversionCase {
    const char* name;
    const char* storedInstallTime;  // null: none stored
    std::vector<Step> steps;
};

class ConversionValuesTest : public ::testing::TestWithParam<ConversionCase> {
protected:
    void SetUp() override { kalden::Save::SetImplementation(save_); }
    void TearDown() override { kalden::Save::SetImplementation(nullptr); }
    // Created with the fixture object, so it exists before SetUp hands it to Save, and each case
    // starts with an empty store.
    std::shared_ptr<kalden::MemorySave> save_ = std::make_shared<kalden::MemorySave>();
};

TEST_P(ConversionValuesTest, SendsRisingValuesOutsideTheWindow) {
    const ConversionCase& c = GetParam();
    // Written before the first send, so the object under test finds it as if left by an earlier
    // run.
    if (c.storedInstallTime) kalden::Save::SetString(ConversionValues::INSTALL_TIME, c.storedInstallTime);
    auto sdk = std::make_shared<RecordingAttributionSdk>();
    std::int64_t now = kStart;
    // The clock captures now by reference, so assigning now in the loop moves time for the object
    // under test.
    ConversionValues values(sdk, [&] { return now; });
    for (const Step& step : c.steps) {
        // Rounds to the nearest second, since fractions of hours are not exact in binary: 23.99
        // hours becomes 86364 seconds.
        now = kStart + static_cast<std::int64_t>(std::llround(step.hours * 3600.0));
        // Cleared so that each step is compared with its own sends alone; the totals inside the
        // object are kept.
        sdk->sent.clear();
        switch (step.kind) {
            case 'a': values.SendAdConversionValue(step.revenue); break;
            case 'i': values.SendIapConversionValue(step.revenue); break;
            default: values.SendSubscriptionConversionValue(step.revenue); break;
        }
        std::vector<RecordingAttributionSdk::Sent> expected;
        // At most one send is expected per step, and a coarse grade only where the row names one,
        // which in the table is the ad revenue rows.
        if (step.value >= 0)
            expected.push_back({step.value, step.coarse ? std::optional<std::string>(step.coarse) : std::nullopt});
        EXPECT_EQ(sdk->sent, expected) << "at " << step.hours << " h, " << step.kind << " " << step.revenue;
    }
    // A NaN that reached the saved total would spoil each later sum, so the stored figure is
    // checked too.
    EXPECT_TRUE(std::isfinite(kalden::Save::GetFloat(ConversionValues::TOTAL_ADS_REVENUE, 0.0f)));
}

const float kNan = std::nanf("");

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionValuesTest,
    ::testing::Values(
        ConversionCase{"AdGrades", nullptr, {{0, 'a', 0.205f, 21, "medium"}, {1, 'a', 0.695f, 50, "high"}}},
        ConversionCase{"LowGradeAndFirstRow", nullptr, {{0, 'a', 0.05f, 5, "low"}, {0, 'a', -1.0f, -1}}},
        ConversionCase{"OnlyRise",
                       nullptr,
                       {{0, 's', 20.0f, 59}, {0, 'a', 0.1f, -1}, {0, 'i', 2.5f, -1}, {0, 's', 50.0f, 63}}},
        ConversionCase{"SubscriptionTakesTheSinglePayment", nullptr, {{0, 's', 5.0f, 56}, {0, 's', 5.0f, -1}}},
        ConversionCase{"EqualIsNotSentAgain", nullptr, {{0, 'i', 2.5f, 52}, {0, 'i', 0.1f, -1}, {0, 'i', 1.0f, 53}}},
        ConversionCase{"SendWindow",
                       nullptr,
                       {{0, 'a', 0.005f, 1, "low"},
                        {23.99, 'a', 0.01f, 2, "low"},
                        {24, 'a', 0.01f, -1},
                        {30, 'a', 0.01f, -1},
                        {48, 'a', 0.01f, -1},
                        {49, 'a', 0.0f, 5, "low"}}},
        ConversionCase{"BadInstallTimeIsReplacedAndThatTrySendsNothing",
                       "yesterday",
                       {{0, 'a', 0.3f, -1}, {25, 'a', 0.0f, -1}, {49, 'a', 0.0f, 30, "medium"}}},
        ConversionCase{"StoredInstallTimeCounts", "1699913600", {{0, 'a', 0.3f, -1}, {24, 'a', 0.0f, -1}, {24.01, 'a', 0.0f, 30, "medium"}}},
        ConversionCase{"NonFiniteRevenueIsIgnored", nullptr, {{0, 'a', kNan, -1}, {0, 'a', 0.05f, 5, "low"}}}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(ConversionTablesTest, RowsAsTheAttributionServiceExpects) {
    EXPECT_EQ(ConversionValues::ADImpression().size(), 48u);
    EXPECT_EQ(ConversionValues::ADImpression().back().Index, 50);
    EXPECT_EQ(ConversionValues::IapRevenue().size(), 5u);
    EXPECT_EQ(ConversionValues::Subscription().size(), 8u);
    const std::pair<float, int> ad[] = {{0.0f, 1}, {0.3f, 30}, {0.31f, 31}, {0.5f, 40}, {0.51f, 41}, {0.85f, 47}, {0.86f, 50}};
    for (const auto& [amount, value] : ad)
        EXPECT_EQ(ConversionValues::ValueFor(ConversionValues::ADImpression(), amount), value) << amount;
    EXPECT_EQ(ConversionValues::ValueFor(ConversionValues::IapRevenue(), 100.0f), 55);
    EXPECT_EQ(ConversionValues::ValueFor(ConversionValues::ADImpression(), kNan), 1);
    EXPECT_STREQ(ConversionValues::CoarseGrade(0.2f), "low");
    EXPECT_STREQ(ConversionValues::CoarseGrade(0.5f), "medium");
    EXPECT_STREQ(ConversionValues::CoarseGrade(0.51f), "high");
}

// The analytics fan-out with the device-analytics and attribution providers over the local
// stand-ins, the mediation network started by hand.
class TenjinAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { kalden::Save::SetImplementation(save_); }
    // Takes the analytics logic down first, while the store is still installed.
    void TearDown() override {
        kalden::Analytics::Reset();
        kalden::Save::SetImplementation(nullptr);
    }

    // Calling this twice in a test plays a restart of the game: the logic, providers and mediation
    // network are new, while the store, the recorder and the attribution SDK carry over. The
    // returned reference belongs to a provider held by the installed logic, so it must not be used
    // after the next Start or a reset.
    kalden::TenjinAnalytics& Start(kalden::AnalyticsSettings settings = {}) {
        kalden::Analytics::Reset();
        mediation_ = std::make_shared<platform::LocalMediationSdk>(platform::LocalMediationScript{});
        auto device = std::make_shared<platform::LocalDeviceAnalytics>(recorder_);
        auto tenjin = std::make_shared<kalden::TenjinAnalytics>(
            [this](const std::string&) -> std::shared_ptr<platform::IAttributionSdk> { return sdk_; }, mediation_, device);
        kalden::AnalyticsLogic::ProviderList providers{
            {kalden::AnalyticsProviderType::AppMetrica, std::make_shared<kalden::AppMetricaAnalytics>(device)},
            {kalden::AnalyticsProviderType::Tenjin, tenjin}};
        settings.SendSessionEventToAppMetrica = false;
        auto logic = std::make_unique<kalden::AnalyticsLogic>(settings, std::move(providers));
        // Taken before the move, because logic is empty once Install has taken ownership.
        kalden::AnalyticsLogic* raw = logic.get();
        kalden::Analytics::Install(std::move(logic));
        raw->Initialize(nullptr);
        return *tenjin;
    }
    // Start leaves the Tenjin provider unconnected; it connects when the mediation network reports
    // that it is initialized, which needs this step forward in time.
    void MediationReady() {
        mediation_->Initialize();
        mediation_->Advance(0.1f);
    }
    // Reads install events from the AppMetrica records, because the Tenjin provider reports an
    // install through device analytics and not through the attribution SDK.
    std::vector<platform::AnalyticsRecord> Installs() const {
        std::vector<platform::AnalyticsRecord> out;
        for (const auto& r : recorder_->RecordsOf("AppMetrica"))
            if (r.name == "new_install") out.push_back(r);
        return out;
    }

    std::shared_ptr<kalden::MemorySave> save_ = std::make_shared<kalden::MemorySave>();
    std::shared_ptr<platform::AnalyticsRecorder> recorder_ = std::make_shared<platform::AnalyticsRecorder>();
    std::shared_ptr<RecordingAttributionSdk> sdk_ = std::make_shared<RecordingAttributionSdk>();
    std::shared_ptr<platform::LocalMediationSdk> mediation_;
};

// The installed key in the store makes the event a one-off: the first start saves 1, and the
// second start finds it and sends no new_install, although it asks for the attribution and reports
// it again.
TEST_F(TenjinAnalyticsTest, OneOrganicInstallOnTheFirstStartOnly) {
    kalden::TenjinAnalytics& tenjin = Start();
    EXPECT_FALSE(tenjin.IsInitialized());
    MediationReady();
    ASSERT_TRUE(tenjin.IsInitialized());
    ASSERT_NE(tenjin.Conversion(), nullptr);
    EXPECT_EQ(kalden::Save::GetInt(kalden::TenjinAnalytics::kInstalledKey, 0), 1);
    std::vector<platform::AnalyticsRecord> installs = Installs();
    ASSERT_EQ(installs.size(), 1u);
    // An empty attribution map counts as an organic install.
    EXPECT_EQ(installs[0].parameters.dump(), R"({"organic":""})");
    EXPECT_EQ(kalden::Analytics::Logic()->TenjinInstallationId, "install-1");
    EXPECT_EQ(kalden::Analytics::Logic()->GAID, kalden::TenjinAnalytics::kZeroAdId);

    Start();  // the next start of the game
    MediationReady();
    EXPECT_EQ(Installs().size(), 1u);
    // Both starts reported the attribution itself.
    std::size_t reports = 0;
    // Adding the bool counts the matches, one for each record with this name.
    for (const auto& r : recorder_->RecordsOf("AppMetrica")) reports += r.name == "external_attribution";
    EXPECT_EQ(reports, 2u);
}

// Just the network goes into the install event; the campaign, also present in the attribution, is
// left out.
TEST_F(TenjinAnalyticsTest, AnAttributedInstallNamesItsNetwork) {
    sdk_->attribution = {{"ad_network", "unityads"}, {"campaign", "c1"}};
    Start();
    MediationReady();
    std::vector<platform::AnalyticsRecord> installs = Installs();
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].parameters.dump(), R"({"ad_network":"unityads"})");
}

// Before the connection, the two plain events are queued, while the revenue and the map event are
// not, so the queue holds 2 and not 4. Once connected, the queue is sent in its original order,
// and later events go straight through.
TEST_F(TenjinAnalyticsTest, EventsWaitForTheConnectionRevenueAndMapsDoNot) {
    kalden::TenjinAnalytics& tenjin = Start();
    tenjin.SendEvent("a");
    tenjin.SendEvent("b", std::string("1"));
    kalden::AdRevenueData revenue;
    revenue.AdRevenue = 0.25;
    tenjin.SendAdRevenue("ad_impression", revenue);
    tenjin.SendEvent("c", kalden::EventValues{{"k", "v"}});
    EXPECT_EQ(tenjin.QueuedCount(), 2u);
    MediationReady();
    EXPECT_EQ(sdk_->events, (std::vector<std::string>{"a", "b=1"}));
    // The same revenue now arrives as "ad_impression=0.25", and its earlier attempt does not show
    // up in the list.
    tenjin.SendAdRevenue("ad_impression", revenue);
    tenjin.SendEvent("d");
    EXPECT_EQ(sdk_->events, (std::vector<std::string>{"a", "b=1", "ad_impression=0.25", "d"}));
}

// AppMetrica stays enabled here, so the absence of new_install shows that this event depends on
// the Tenjin connection.
TEST_F(TenjinAnalyticsTest, DisabledProviderDropsEverythingAndNeverConnects) {
    kalden::AnalyticsSettings settings;
    settings.EnabledProviders = kalden::AnalyticsProviderTypes::AllExcept(
        kalden::AnalyticsProviderTypes::Bits(kalden::AnalyticsProviderType::Tenjin));
    kalden::TenjinAnalytics& tenjin = Start(settings);
    tenjin.SendEvent("a");
    MediationReady();
    EXPECT_FALSE(tenjin.IsInitialized());
    // Zero means that the event was dropped at once, not held for a connection that will not come.
    EXPECT_EQ(tenjin.QueuedCount(), 0u);
    EXPECT_TRUE(sdk_->events.empty());
    EXPECT_TRUE(Installs().empty());
}

TEST_F(TenjinAnalyticsTest, JsonImpressionsCarryTheNetworksFields) {
    kalden::AnalyticsSettings settings;
    settings.Tenjin.ImpressionsMethodType = kalden::ImpressionsMethod::Json;
    Start(settings);
    MediationReady();
    platform::MediationAdInfo info;
    info.revenue = 0.5;
    info.networkName = "Local";
    info.placement = "menu";
    info.adUnitIdentifier = "local_inter";
    info.adFormat = "INTER";
    // Raises the revenue signal directly, with no ad loaded or shown, so the JSON depends on the
    // info filled in above.
    mediation_->AdRevenuePaid(platform::MediationAdKind::Interstitial, "local_inter", info);
    ASSERT_EQ(sdk_->impressions.size(), 1u);
    // Compared as text, so field order counts. Fields the test leaves unset are still written, as
    // empty strings, and the currency is USD without being set here.
    EXPECT_EQ(sdk_->impressions[0],
              R"({"creative_id":"","placement":"menu","format":"INTER","country":"","ad_revenue_currency":"USD",)"
              R"("network_placement":"","revenue_precision":"","ad_unit_id":"local_inter","revenue":0.5,"network_name":"Local"})");
}

TEST(LocalAttributionSdkTest, AnswersOrganic) {
    platform::LocalAttributionSdk sdk(std::make_shared<platform::AnalyticsRecorder>());
    // Without this flag the test would pass even if the callback never ran, because the check on
    // the map sits inside it.
    bool answered = false;
    sdk.GetAttributionInfo([&](const platform::IAttributionSdk::Attribution& info) {
        answered = true;
        EXPECT_TRUE(info.empty());
    });
    EXPECT_TRUE(answered);
    // Only the length is fixed; the content of the id is not checked.
    EXPECT_EQ(sdk.GetAnalyticsInstallationId().size(), 36u);
}

}  // namespace
