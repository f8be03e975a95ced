#pragma once

#include "services/kalden/IAnalyticsProvider.h"

namespace kalden {

// A provider that is present and does nothing: the social network's SDK, and the attribution
// provider's place when the layer is given no attribution SDK. Never becomes initialized.
class InertAnalytics final : public IAnalyticsProvider {
public:
    bool IsInitialized() const override { return false; }
    void Initialize(const AnalyticsSettings&) override {}
    void SendEvent(const std::string&) override {}
    void SendEvent(const std::string&, const std::string&) override {}
    void SendEvent(const std::string&, const EventValues&) override {}
    void SendAdRevenue(const std::string&, const AdRevenueData&) override {}
};

}  // namespace kalden
