/*
 * Checks when remote values may be fetched, given the state of the analytics provider that shares
 * the Firebase start-up. Each table row builds a provider list, installs it in the global
 * Analytics and asks a new gate twice. The answer is no only while an enabled provider is present,
 * has not failed and is not ready yet. Because Analytics is global, it is reset after each case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/kalden/Analytics.h"
#include "services/remoteconfig/FirebaseProviderGate.h"

namespace services::remoteconfig {
namespace {

// A type-4 provider whose state the test sets.
class ScriptedProvider final : public kalden::IAnalyticsProvider {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(const kalden::AnalyticsSettings&) override {}
    void SendEvent(const std::string&) override {}
    void SendEvent(const std::string&, const std::string&) override {}
    void SendEvent(const std::string&, const kalden::EventValues&) override {}
    void SendAdRevenue(const std::string&, const kalden::AdRevenueData&) override {}
    bool HasFailed() const override { return failed; }

    bool initialized = false;
    bool failed = false;
};

// The later flags count only if the earlier ones allow it: without a layer or a provider, enabled,
// failed and initialized have nothing to act on.
struct GateCase {
    const char* name;
    bool hasLayer;
    bool hasProvider;
    bool enabled;
    bool failed;
    bool initialized;
    bool mayFetch;
};

class FirebaseProviderGateTest : public ::testing::TestWithParam<GateCase> {
protected:
    // The layer is global and would outlive the fixture. Left in place, it would give the
    // "NoLayer" row a layer after all.
    void TearDown() override { kalden::Analytics::Reset(); }
};

TEST_P(FirebaseProviderGateTest, WaitsOnlyForAProviderThatCanStillBecomeReady) {
    const GateCase& c = GetParam();
    if (c.hasLayer) {
        kalden::AnalyticsSettings settings;
        if (!c.enabled)
            settings.EnabledProviders =
                kalden::AnalyticsProviderTypes::AllExcept(kalden::AnalyticsProviderTypes::Bits(kalden::AnalyticsProviderType::Firebase));
        kalden::AnalyticsLogic::ProviderList providers;
        if (c.hasProvider) {
            auto provider = std::make_shared<ScriptedProvider>();
            // The state is set before the provider is handed over, so the gate sees it from its
            // first question.
            provider->failed = c.failed;
            provider->initialized = c.initialized;
            providers.push_back({kalden::AnalyticsProviderType::Firebase, provider});
        }
        kalden::Analytics::Install(std::make_unique<kalden::AnalyticsLogic>(settings, std::move(providers)));
    }
    FirebaseProviderGate gate;
    EXPECT_EQ(gate(), c.mayFetch);
    // Asking must not change the answer, so a caller may poll the gate.
    EXPECT_EQ(gate(), c.mayFetch) << "asked again, the same answer";
}

// One row per reason to go ahead, and one, "StillStarting", for the only reason to wait. The names
// become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Providers, FirebaseProviderGateTest,
    ::testing::Values(GateCase{"NoLayer", false, false, true, false, false, true},
                      GateCase{"NoProvider", true, false, true, false, false, true},
                      GateCase{"Disabled", true, true, false, false, false, true},
                      GateCase{"Failed", true, true, true, true, false, true},
                      GateCase{"StillStarting", true, true, true, false, false, false},
                      GateCase{"Ready", true, true, true, false, true, true}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

}  // namespace
}  // namespace services::remoteconfig
