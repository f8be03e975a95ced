#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/IAppAnalyticsSdk.h"
#include "services/kalden/IAnalyticsProvider.h"

namespace kalden {

// The app-analytics provider. Sends wait in order until its dependency check passes; a check
// that definitely fails drops the queue and stops queueing.
class FirebaseAnalytics final : public IAnalyticsProvider {
public:
    static constexpr int instanceIdMaxAttempts = 3;

    explicit FirebaseAnalytics(std::shared_ptr<platform::IAppAnalyticsSdk> sdk) : sdk_(std::move(sdk)) {}
    ~FirebaseAnalytics() override;

    bool IsInitialized() const override { return initialized_; }
    void Initialize(const AnalyticsSettings& settings) override;
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const std::string& value) override;
    void SendEvent(const std::string& name, const EventValues& values) override;
    void SendAdRevenue(const std::string& name, const AdRevenueData& data) override;

    bool Enabled() const;
    bool HasFailed() const override { return failed_; }
    std::size_t QueuedCount() const { return postponedActions_.size(); }

private:
    void OnChecked(std::optional<platform::DependencyStatus> status, const std::string& error);
    void FetchInstanceId(int attempt);
    // Runs now when ready, queues before, drops after a failed check.
    void Run(std::function<void()> action);

    std::shared_ptr<platform::IAppAnalyticsSdk> sdk_;
    AnalyticsSettings settings_;
    std::deque<std::function<void()>> postponedActions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
    bool failed_ = false;
};

}  // namespace kalden
