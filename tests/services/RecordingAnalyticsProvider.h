/*
 * Keeps analytics calls in the order they arrive, so a test can check what was sent. The different
 * ways of sending end up in one list with a common shape.
 */
#pragma once

#include <string>
#include <vector>

#include "services/kalden/IAnalyticsProvider.h"

namespace test {

// Records every call the fan-out makes on it, as (name, parameters).
class RecordingAnalyticsProvider final : public kalden::IAnalyticsProvider {
public:
    struct Call {
        std::string name;
        kalden::EventValues values;
    };

    bool IsInitialized() const override { return true; }
    void Initialize(const kalden::AnalyticsSettings&) override {}
    // An event without parameters is stored with a null value.
    void SendEvent(const std::string& name) override { calls.push_back({name, nullptr}); }
    void SendEvent(const std::string& name, const std::string& value) override { calls.push_back({name, value}); }
    void SendEvent(const std::string& name, const kalden::EventValues& values) override {
        calls.push_back({name, values});
    }
    // Of the revenue data only the amount is kept; other fields cannot be checked through this
    // list.
    void SendAdRevenue(const std::string& name, const kalden::AdRevenueData& data) override {
        calls.push_back({name, data.AdRevenue});
    }

    std::vector<Call> calls;
};

}  // namespace test
