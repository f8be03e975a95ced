/*
 * Declares an in-process device-analytics backend that reports through a shared recorder and
 * exposes its last configuration and flush count for inspection.
 */
#pragma once

#include <memory>

#include "platform/AnalyticsRecorder.h"
#include "platform/IDeviceAnalyticsSdk.h"

namespace platform {

// The device-analytics stand-in: records what it receives as provider "AppMetrica".
class LocalDeviceAnalytics final : public IDeviceAnalyticsSdk {
public:
    static constexpr const char* kProvider = "AppMetrica";

    explicit LocalDeviceAnalytics(std::shared_ptr<AnalyticsRecorder> recorder) : recorder_(std::move(recorder)) {}

    void Activate(const DeviceAnalyticsConfig& config) override;
    // Reports are not held back by this flag; as the interface says, dropping early events is the
    // caller's task.
    bool IsActivated() const override { return activated_; }
    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const std::string& jsonParameters) override;
    // Nothing is buffered, since each report goes straight to the recorder, so a flush is merely
    // counted.
    void SendEventsBuffer() override { ++flushes_; }
    void ReportAdRevenue(const DeviceAdRevenue& revenue) override;
    void RequestStartupParams(const std::vector<std::string>& keys,
                              std::function<void(const std::map<std::string, std::string>&)> answer) override;
    void ReportExternalAttribution(const std::string& source,
                                   const std::map<std::string, std::string>& attribution) override;

    const DeviceAnalyticsConfig& Config() const { return config_; }
    int Flushes() const { return flushes_; }

private:
    std::shared_ptr<AnalyticsRecorder> recorder_;
    // Holds the struct's defaults until Activate, so Config can be read before it.
    DeviceAnalyticsConfig config_;
    bool activated_ = false;
    int flushes_ = 0;
};

}  // namespace platform
