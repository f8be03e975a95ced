#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

// The install-attribution service's SDK as the attribution provider drives it. Answers come
// on the main thread.
class IAttributionSdk {
public:
    using Attribution = std::map<std::string, std::string>;

    virtual ~IAttributionSdk() = default;

    virtual void DebugLogs() = 0;
    virtual void OptInOutUsingCMP() = 0;
    virtual void SetAppStoreType(int storeType) = 0;
    // `connected` runs once the SDK is connected (maybe before Connect returns).
    virtual void Connect(std::function<void()> connected) = 0;
    virtual void SendEvent(const std::string& name) = 0;
    virtual void SendEvent(const std::string& name, const std::string& value) = 0;
    // The SDK takes the mediation network's paid impressions itself.
    virtual void SubscribeAppLovinImpressions() = 0;
    virtual void AppLovinImpressionFromJSON(const std::string& json) = 0;
    virtual std::string GetAnalyticsInstallationId() const = 0;
    virtual void GetAttributionInfo(std::function<void(const Attribution&)> answer) = 0;
    virtual void UpdatePostbackConversionValue(int value) = 0;
    virtual void UpdatePostbackConversionValue(int value, const std::string& coarseValue) = 0;
};

}  // namespace platform
