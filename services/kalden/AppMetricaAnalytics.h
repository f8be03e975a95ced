#pragma once

#include <memory>

#include "platform/IDeviceAnalyticsSdk.h"
#include "services/kalden/IAnalyticsProvider.h"

namespace kalden {

// The device-analytics provider. Drops everything while its SDK is not activated; a text
// value v becomes the parameters {v: ""}; maps go as compact JSON; every send is flushed.
class AppMetricaAnalytics final : public IAnalyticsProvider {
public:
    static constexpr const char* kFirstLaunchKey = "Kalden_AppMetrica_FirstLaunch";

    explicit AppMetricaAnalytics(std::shared_ptr<platform::IDeviceAnalyticsSdk> sdk) : sdk_(std::move(sdk)) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize(const AnalyticsSettings& settings) override;
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const std::string& value) override;
    void SendEvent(const std::string& name, const EventValues& values) override;
    void SendAdRevenue(const std::string& name, const AdRevenueData& data) override;

    bool Enabled() const;
    // True only on the very first call ever (kept under kFirstLaunchKey).
    static bool IsFirstLaunch();

private:
    std::shared_ptr<platform::IDeviceAnalyticsSdk> sdk_;
    AnalyticsSettings settings_;
    bool initialized_ = false;
};

}  // namespace kalden
