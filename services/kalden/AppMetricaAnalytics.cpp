/*
 * Forwards events and ad revenue to the device-analytics SDK. Initialize keeps a copy of the
 * settings, turns them into the SDK's configuration and activates it. The send methods test
 * Enabled first and return without queueing when it is false, so an event sent too early is not
 * replayed later. The text overload builds a one-entry JSON object and goes through the map
 * overload.
 */
#include "services/kalden/AppMetricaAnalytics.h"

#include "services/kalden/Analytics.h"
#include "services/kalden/Save.h"

namespace kalden {

// The null test comes first, so the later IsActivated call never goes through an empty pointer.
// The provider's bit in EnabledProviders must be set as well.
bool AppMetricaAnalytics::Enabled() const {
    return sdk_ && (settings_.EnabledProviders & AnalyticsProviderTypes::Bits(AnalyticsProviderType::AppMetrica)) != 0 &&
           sdk_->IsActivated();
}

bool AppMetricaAnalytics::IsFirstLaunch() {
    // A missing key reads as 1, so the first call stores 0 and returns true; the next call reads 0
    // and returns false.
    if (Save::GetInt(kFirstLaunchKey, 1) != 1) return false;
    Save::SetInt(kFirstLaunchKey, 0);
    return true;
}

void AppMetricaAnalytics::Initialize(const AnalyticsSettings& settings) {
    settings_ = settings;
    if (!sdk_) return;
    const AppMetricaSettings& s = settings.AppMetrica;
    platform::DeviceAnalyticsConfig config;
    config.apiKey = s.ApiKey;
    config.crashReporting = s.CrashReporting;
    config.sessionTimeoutSeconds = s.SessionTimeout;
    config.locationTracking = s.LocationTracking;
    config.logs = (settings.LoggedProviders & AnalyticsProviderTypes::Bits(AnalyticsProviderType::AppMetrica)) != 0;
    // IsFirstLaunch uses up its flag, so it must run once per activation. The first launch gives
    // false here, later ones true.
    config.firstActivationAsUpdate = !IsFirstLaunch();
    config.dataSendingEnabled = s.DataSendingEnabled;
    config.revenueAutoTrackingEnabled = s.RevenueAutoTrackingEnabled;
    sdk_->Activate(config);
    // The answer comes through a callback that captures nothing, so it does not depend on this
    // object still existing.
    sdk_->RequestStartupParams({"appmetrica_device_id_hash"}, [](const std::map<std::string, std::string>& answer) {
        auto it = answer.find("appmetrica_device_id_hash");
        if (it != answer.end() && !it->second.empty()) Analytics::SetAppMetricaDeviceId(it->second);
    });
    OnInitialized();
    initialized_ = true;
}

void AppMetricaAnalytics::SendEvent(const std::string& name) {
    if (!Enabled()) return;
    sdk_->ReportEvent(name);
    sdk_->SendEventsBuffer();
}

void AppMetricaAnalytics::SendEvent(const std::string& name, const std::string& value) {
    EventValues values = EventValues::object();
    values[value] = "";
    SendEvent(name, values);
}

void AppMetricaAnalytics::SendEvent(const std::string& name, const EventValues& values) {
    if (!Enabled()) return;
    sdk_->ReportEvent(name, CompactJson(values));
    sdk_->SendEventsBuffer();
}

void AppMetricaAnalytics::SendAdRevenue(const std::string& /*name*/, const AdRevenueData& data) {
    if (!Enabled()) return;
    platform::DeviceAdRevenue revenue;
    revenue.amount = data.AdRevenue;
    revenue.currency = data.Currency;
    // App-open ads are reported under the interstitial type; a type without its own case goes out
    // as "other".
    switch (data.AdType) {
        case AdType::Interstitial:
        case AdType::AppOpen: revenue.adType = "interstitial"; break;
        case AdType::Rewarded: revenue.adType = "rewarded"; break;
        case AdType::Banner: revenue.adType = "banner"; break;
        default: revenue.adType = "other"; break;
    }
    revenue.adNetwork = data.AdNetwork;
    revenue.adUnitId = data.AdUnitId;
    revenue.adUnitName = data.AdUnitName;
    revenue.adPlacementId = data.AdPlacementId;
    revenue.adPlacementName = data.Placement;
    revenue.precision = data.Precision;
    revenue.payload = data.Payload;
    sdk_->ReportAdRevenue(revenue);
    sdk_->SendEventsBuffer();
    Analytics::Log("Report " + data.ToString(), AnalyticsProviderType::AppMetrica);
}

}  // namespace kalden
