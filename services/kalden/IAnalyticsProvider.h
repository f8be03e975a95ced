#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/events/Event.h"
#include "services/kalden/AdRevenueData.h"
#include "services/kalden/Settings.h"

namespace kalden {

// Named event parameters in the order they were given: texts, 32-bit integers, numbers.
using EventValues = nlohmann::ordered_json;

// One outside analytics service behind the fan-out.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    engine::Event<> OnInitialized;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const AnalyticsSettings& settings) = 0;
    virtual void SendEvent(const std::string& name) = 0;
    virtual void SendEvent(const std::string& name, const std::string& value) = 0;
    virtual void SendEvent(const std::string& name, const EventValues& values) = 0;
    virtual void SendAdRevenue(const std::string& name, const AdRevenueData& data) = 0;
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // True once the provider knows it will never become initialized (a failed dependency
    // check): whoever waits for it stops waiting.
    virtual bool HasFailed() const { return false; }
};

// The text form of one parameter value: texts as they are, everything else as compact JSON.
std::string ValueText(const EventValues& value);
// Compact JSON; invalid UTF-8 is replaced rather than thrown on.
std::string CompactJson(const EventValues& values);

}  // namespace kalden
