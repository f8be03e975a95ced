/*
 * Declares an in-process attribution backend. Setup calls leave their mark in fields that the
 * getters expose, while connecting, events, impressions and conversion values also reach the
 * shared recorder. No call depends on an earlier one: events are recorded whether or not Connect
 * has run.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/AnalyticsRecorder.h"
#include "platform/IAttributionSdk.h"

namespace platform {

// The attribution stand-in: connects at once, records what it receives as provider "Tenjin",
// and attributes every install as organic (an empty attribution). Its installation id is a
// random UUID per run.
class LocalAttributionSdk final : public IAttributionSdk {
public:
    static constexpr const char* kProvider = "Tenjin";

    explicit LocalAttributionSdk(std::shared_ptr<AnalyticsRecorder> recorder);

    void DebugLogs() override { debugLogs_ = true; }
    void OptInOutUsingCMP() override { optInOutUsingCmp_ = true; }
    void SetAppStoreType(int storeType) override { storeType_ = storeType; }
    void Connect(std::function<void()> connected) override;
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const std::string& value) override;
    // Only notes the subscription; an impression is recorded when AppLovinImpressionFromJSON
    // delivers it.
    void SubscribeAppLovinImpressions() override { subscribedImpressions_ = true; }
    void AppLovinImpressionFromJSON(const std::string& json) override;
    std::string GetAnalyticsInstallationId() const override { return installationId_; }
    void GetAttributionInfo(std::function<void(const Attribution&)> answer) override;
    void UpdatePostbackConversionValue(int value) override;
    void UpdatePostbackConversionValue(int value, const std::string& coarseValue) override;

    // Turns true in Connect and stays so, as nothing resets it.
    bool IsConnected() const { return connected_; }
    bool DebugLogsOn() const { return debugLogs_; }
    bool OptsInOutUsingCmp() const { return optInOutUsingCmp_; }
    int StoreType() const { return storeType_; }
    bool SubscribedImpressions() const { return subscribedImpressions_; }

private:
    std::shared_ptr<AnalyticsRecorder> recorder_;
    // Filled by the constructor and not changed by any method here.
    std::string installationId_;
    bool connected_ = false;
    bool debugLogs_ = false;
    bool optInOutUsingCmp_ = false;
    bool subscribedImpressions_ = false;
    // Stays 0 until SetAppStoreType; the number is stored as given, without a range check.
    int storeType_ = 0;
};

}  // namespace platform
