/*
 * Carries an ad unit from load to result. Show stores the callbacks, the SDK event handlers load
 * the next ad and queue the outcome, and Update runs the queue later. A failed load is tried again
 * on a timer, which can outlive the unit and is therefore guarded by alive_.
 */
#include "services/kalden/AdUnit.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace kalden {

namespace {
constexpr double kRetrySeconds = 5.0;
}

AdUnit::AdUnit(AdType type, const UnitId& ids, platform::IMediationSdk& sdk, AdUnitServices services)
    : sdk_(sdk), services_(std::move(services)), type_(type), ids_(ids) {}

// A pending retry holds only a weak reference to this flag, so after destruction it finds the flag
// gone or false and leaves the unit alone.
AdUnit::~AdUnit() { *alive_ = false; }

void AdUnit::Initialize() {
    if (!IsIdValid()) return;
    InitializeInternal();
}

void AdUnit::Release() {
    if (!IsIdValid()) return;
    OnRevenuePaid.DisconnectAll();
    subscriptions_.Clear();
}

void AdUnit::Show(std::function<void()> shown, std::function<void()> failed, const std::string& placement) {
    // Joins a new callback to one still waiting from an earlier Show, the earlier one running
    // first. Empty functions are left out, because calling one would throw.
    auto chain = [](std::function<void()> first, std::function<void()> second) -> std::function<void()> {
        if (!first) return second;
        if (!second) return first;
        return [first = std::move(first), second = std::move(second)] {
            first();
            second();
        };
    };
    onShown_ = chain(std::move(onShown_), std::move(shown));
    onFailed_ = chain(std::move(onFailed_), std::move(failed));
    ShowInternal(placement);
}

void AdUnit::Update() {
    while (!queue_.empty()) {
        // The action leaves the queue before it runs, so it may enqueue more work, which this same
        // loop then runs.
        std::function<void()> action = std::move(queue_.front());
        queue_.pop_front();
        if (action) action();
    }
}

void AdUnit::OnLoadedEvent() { retryAttempt_ = 0; }

void AdUnit::OnLoadFailedEvent() {
    if (services_.log) services_.log(fmt::format("{} ad load failed with id {}", AdTypeName(type_), Id()));
    ++retryAttempt_;
    ScheduleRetry();
}

// The wait is 5 seconds whatever the attempt count. Without a delay service no retry is made.
void AdUnit::ScheduleRetry() {
    if (!services_.delayRealTime) return;
    std::weak_ptr<bool> alive = alive_;
    services_.delayRealTime(kRetrySeconds, [this, alive] {
        if (auto a = alive.lock(); a && *a) Load();
    });
}

void AdUnit::OnHiddenEvent() {
    Load();
    OnShown();
}

void AdUnit::OnShown() {
    // The callback is queued, then both are cleared, so one show cannot report twice or leak its
    // result into the next one.
    if (onShown_) Enqueue(onShown_);
    onShown_ = nullptr;
    onFailed_ = nullptr;
}

void AdUnit::OnFailedToDisplayEvent(const platform::MediationErrorInfo& error, const platform::MediationAdInfo& info) {
    Load();
    if (onFailed_) Enqueue(onFailed_);
    onShown_ = nullptr;
    onFailed_ = nullptr;
    SendAdError(error, info);
}

void AdUnit::OnRevenuePaidEvent(const platform::MediationAdInfo& info) {
    AdRevenueData data(info.revenue, "USD");
    data.AdType = type_;
    data.AdNetwork = data.NetworkName = info.networkName;
    data.Placement = info.placement;
    data.AdUnitId = Id();
    data.AdUnitIdentifier = info.adUnitIdentifier;
    data.NetworkPlacement = info.networkPlacement;
    data.RevenuePrecision = info.revenuePrecision;
    data.AdFormat = info.adFormat;
    if (services_.log) services_.log("Enqueue " + data.ToString());
    // The closure keeps its own copy of the data, since the SDK's info is a reference that may be
    // gone when Update runs.
    Enqueue([this, data] { OnRevenuePaid(data); });
}

void AdUnit::RaiseError(const platform::MediationErrorInfo& error, const platform::MediationAdInfo& info) {
    const std::string message =
        fmt::format("{}     {}    {}", error.message, error.mediatedNetworkErrorMessage, error.codeName);
    Enqueue([this, placement = info.placement, message] { OnError(Type(), placement, message); });
}

}  // namespace kalden
