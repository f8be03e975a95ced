#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "platform/IMediationSdk.h"
#include "services/kalden/AdRevenueData.h"
#include "services/kalden/Settings.h"

namespace kalden {

// What a unit needs of its provider besides the SDK.
struct AdUnitServices {
    // Runs `action` after that many seconds of real time.
    std::function<void(double seconds, std::function<void()> action)> delayRealTime;
    // The facade's switchable "[Ads] " log.
    std::function<void(const std::string&)> log;
};

// One ad unit of one kind. SDK callbacks only record state and queue actions; the provider
// runs the queue once per frame, so every result reaches the game on the main loop a frame
// after the network's callback.
class AdUnit {
public:
    AdUnit(AdType type, const UnitId& ids, platform::IMediationSdk& sdk, AdUnitServices services);
    virtual ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    engine::Event<const AdRevenueData&> OnRevenuePaid;
    engine::Event<AdType, const std::string&, const std::string&> OnError;

    AdType Type() const { return type_; }
    bool IsAgeRestriction = false;
    const std::string& Id() const { return IsAgeRestriction ? ids_.AndroidAgeRestricted : ids_.Android; }
    bool IsIdValid() const { return !Id().empty(); }
    int RetryAttempt() const { return retryAttempt_; }

    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual bool TryHide(std::function<void()> /*onHidden*/) { return false; }

    // Subscribes to the SDK once it is ready; units without an id stay silent.
    void Initialize();
    void Release();
    // Both pending callbacks get the one result of the show.
    void Show(std::function<void()> shown, std::function<void()> failed, const std::string& placement);
    // Runs the queued actions until the queue is empty.
    void Update();

protected:
    virtual void InitializeInternal() = 0;
    virtual void ShowInternal(const std::string& placement) = 0;
    virtual void SendAdError(const platform::MediationErrorInfo& /*error*/, const platform::MediationAdInfo& /*info*/) {}

    void OnLoadedEvent();
    void OnLoadFailedEvent();
    void OnHiddenEvent();
    void OnShown();
    void OnFailedToDisplayEvent(const platform::MediationErrorInfo& error, const platform::MediationAdInfo& info);
    void OnRevenuePaidEvent(const platform::MediationAdInfo& info);
    void RaiseError(const platform::MediationErrorInfo& error, const platform::MediationAdInfo& info);
    bool IsMine(const std::string& unitId) const { return unitId == Id(); }
    void Enqueue(std::function<void()> action) { queue_.push_back(std::move(action)); }
    void ScheduleRetry();

    platform::IMediationSdk& sdk_;
    AdUnitServices services_;
    engine::ConnectionList subscriptions_;

private:
    AdType type_;
    UnitId ids_;
    int retryAttempt_ = 0;
    std::function<void()> onShown_;
    std::function<void()> onFailed_;
    std::deque<std::function<void()>> queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kalden
