#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Connection.h"
#include "services/kalden/AnalyticsProviderType.h"
#include "services/kalden/IAdsProvider.h"
#include "services/kalden/IAnalyticsProvider.h"

namespace kalden {

// The fan-out's providers and state; installed once at start-up, reset by tests.
class AnalyticsLogic {
public:
    using ProviderList = std::vector<std::pair<AnalyticsProviderType, std::shared_ptr<IAnalyticsProvider>>>;

    // `providers` in the fan-out's order (AppMetrica, Facebook, Firebase, Tenjin).
    AnalyticsLogic(AnalyticsSettings settings, ProviderList providers);
    ~AnalyticsLogic();

    // Initializes every provider, hooks the ad provider's events, sends "new_session".
    void Initialize(IAdsProvider* adProvider);

    const AnalyticsSettings& Settings() const { return settings_; }
    const ProviderList& Providers() const { return providers_; }
    IAnalyticsProvider* Find(AnalyticsProviderType type) const;
    void ExecuteOnProviders(std::int32_t providers, const std::function<void(IAnalyticsProvider&)>& action) const;

    std::string GAID;
    std::string FirebaseInstanceId;
    std::string TenjinInstallationId;
    std::string AppMetricaDeviceId;

private:
    void HookAdProvider(IAdsProvider& ads);
    void OnAdCompleted(AdType type, const std::string& placement);

    AnalyticsSettings settings_;
    ProviderList providers_;
    engine::ConnectionList adConnections_;
};

// The layer's analytics entry point, static as the game calls it. Nothing thrown by a
// provider reaches the caller: it is logged and the event dropped.
class Analytics {
public:
    static constexpr const char* AD_REVENUE_EVENT = "ad_impression";
    // Interstitial | Rewarded | AppOpen.
    static constexpr std::int32_t TrackedAdTypes = 22;

    static void Install(std::unique_ptr<AnalyticsLogic> logic);
    static void Reset();
    static AnalyticsLogic* Logic();

    static void SendEvent(std::int32_t providers, const std::string& name);
    static void SendEvent(std::int32_t providers, const std::string& name, const std::string& value);
    static void SendEvent(std::int32_t providers, const std::string& name, const EventValues& values);
    // The pairs become one map; repeated keys drop the event with an error line.
    static void SendEvent(std::int32_t providers, const std::string& name,
                          const std::vector<std::pair<std::string, EventValues>>& pairs);
    static void SendAdRevenue(std::int32_t providers, const std::string& name, const AdRevenueData& data);
    static void ExecuteOnProviders(std::int32_t providers, const std::function<void(IAnalyticsProvider&)>& action);

    // "[Analytics] [<type>] <message>", only when the type's bits are all in LoggedProviders.
    static void Log(const std::string& message, AnalyticsProviderType providerType);
    static void LogError(const std::string& message, AnalyticsProviderType providerType);

    // "inter", "reward", "banner", "appopen"; throws std::invalid_argument naming "type" otherwise.
    static std::string AdTypeToString(AdType type);
    static bool IsTrackedAdType(AdType type) { return (AdTypes::Bits(type) & TrackedAdTypes) != 0; }

    static void SetAppMetricaDeviceId(std::string id);
    static void SetFirebaseInstanceId(std::string id);
};

}  // namespace kalden
