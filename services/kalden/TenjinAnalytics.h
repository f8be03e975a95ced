#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/events/Connection.h"
#include "platform/IAttributionSdk.h"
#include "platform/IDeviceAnalyticsSdk.h"
#include "platform/IMediationSdk.h"
#include "services/kalden/ConversionValues.h"
#include "services/kalden/IAnalyticsProvider.h"

namespace kalden {

// The install-attribution provider. Connects once the mediation SDK is ready; plain events
// wait in order until then, ad revenue before it is dropped. On connecting it passes the
// network's paid impressions on (as JSON or through the SDK's own subscription), imports
// the attribution into the device-analytics service once (with a one-time "new_install"),
// and creates the conversion values.
class TenjinAnalytics final : public IAnalyticsProvider {
public:
    static constexpr AnalyticsProviderType kType = AnalyticsProviderType::Tenjin;
    static constexpr const char* kInstalledKey = "Installed";
    static constexpr const char* kZeroAdId = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* kAttributionSource = "tenjin";

    using SdkFactory = std::function<std::shared_ptr<platform::IAttributionSdk>(const std::string& apiKey)>;

    TenjinAnalytics(SdkFactory sdkFactory, std::shared_ptr<platform::IMediationSdk> mediation,
                    std::shared_ptr<platform::IDeviceAnalyticsSdk> deviceAnalytics, ConversionValues::UtcNow now = {});
    ~TenjinAnalytics() override;

    bool IsInitialized() const override { return initialized_; }
    void Initialize(const AnalyticsSettings& settings) override;
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const std::string& value) override;
    void SendEvent(const std::string& name, const EventValues& values) override;
    void SendAdRevenue(const std::string& name, const AdRevenueData& data) override;
    void OnApplicationFocus(bool focused) override;

    bool Enabled() const;
    std::size_t QueuedCount() const { return postponedActions_.size(); }
    // Null before the connection.
    ConversionValues* Conversion() const { return conversionValues_.get(); }

    // The impression as the attribution SDK takes it from JSON.
    static std::string ImpressionJson(const platform::MediationAdInfo& info, const std::string& country);

private:
    void Connect();
    void OnConnected();
    void StartAttributionImport();
    void ImportAttribution();
    void FetchAdId();
    void Gate(std::function<void()> send);

    SdkFactory sdkFactory_;
    std::shared_ptr<platform::IMediationSdk> mediation_;
    std::shared_ptr<platform::IDeviceAnalyticsSdk> deviceAnalytics_;
    ConversionValues::UtcNow now_;
    AnalyticsSettings settings_;
    std::string apiKey_;
    std::shared_ptr<platform::IAttributionSdk> sdk_;
    std::unique_ptr<ConversionValues> conversionValues_;
    std::deque<std::function<void()>> postponedActions_;
    engine::ConnectionList connections_;
    engine::Connection appMetricaReady_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
};

}  // namespace kalden
