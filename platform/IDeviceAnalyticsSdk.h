#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct DeviceAnalyticsConfig {
    std::string apiKey;
    bool crashReporting = true;
    int sessionTimeoutSeconds = 10;
    bool locationTracking = false;
    bool logs = false;
    bool firstActivationAsUpdate = false;
    bool dataSendingEnabled = true;
    bool revenueAutoTrackingEnabled = true;
};

struct DeviceAdRevenue {
    double amount = 0.0;
    std::string currency;
    // "interstitial", "rewarded", "banner" or "other".
    std::string adType;
    std::string adNetwork;
    std::string adUnitId;
    std::string adUnitName;
    std::string adPlacementId;
    std::string adPlacementName;
    std::string precision;
    std::string payload;
};

// The device-analytics service: events with optional JSON parameters, ad revenue, startup
// parameters. Events reported before activation are dropped by the caller.
class IDeviceAnalyticsSdk {
public:
    virtual ~IDeviceAnalyticsSdk() = default;
    virtual void Activate(const DeviceAnalyticsConfig& config) = 0;
    virtual bool IsActivated() const = 0;
    virtual void ReportEvent(const std::string& name) = 0;
    virtual void ReportEvent(const std::string& name, const std::string& jsonParameters) = 0;
    virtual void SendEventsBuffer() = 0;
    virtual void ReportAdRevenue(const DeviceAdRevenue& revenue) = 0;
    virtual void RequestStartupParams(const std::vector<std::string>& keys,
                                      std::function<void(const std::map<std::string, std::string>&)> answer) = 0;
    // An install's attribution as another service found it (`source` names that service).
    virtual void ReportExternalAttribution(const std::string& source,
                                           const std::map<std::string, std::string>& attribution) = 0;
};

}  // namespace platform
