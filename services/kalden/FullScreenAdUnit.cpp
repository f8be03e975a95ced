/*
 * Runs one full-screen ad unit through SDK calls that take an ad kind together with a unit id.
 * Load, IsReady and ShowInternal pass both straight on and keep no state of their own. Outcomes
 * come back through the events connected in InitializeInternal, whose handlers pass them to the
 * base class.
 */
#include "services/kalden/FullScreenAdUnit.h"

namespace kalden {

using platform::MediationAdInfo;
using platform::MediationAdKind;
using platform::MediationErrorInfo;

FullScreenAdUnit::FullScreenAdUnit(AdType type, MediationAdKind kind, const UnitId& ids, platform::IMediationSdk& sdk,
                                   AdUnitServices services, bool raisesDisplayErrors)
    : AdUnit(type, ids, sdk, std::move(services)), kind_(kind), raisesDisplayErrors_(raisesDisplayErrors) {}

void FullScreenAdUnit::Load() { sdk_.Load(kind_, Id()); }

bool FullScreenAdUnit::IsReady() const { return sdk_.IsReady(kind_, Id()); }

void FullScreenAdUnit::ShowInternal(const std::string& placement) { sdk_.Show(kind_, Id(), placement); }

void FullScreenAdUnit::SendAdError(const MediationErrorInfo& error, const MediationAdInfo& info) {
    // With the flag off a display error is not raised to listeners from here.
    if (raisesDisplayErrors_) RaiseError(error, info);
}

void FullScreenAdUnit::InitializeInternal() {
    // The SDK raises the same events for all full-screen kinds, so a handler must match the kind
    // as well as the id.
    auto mine = [this](MediationAdKind kind, const std::string& unitId) { return kind == kind_ && IsMine(unitId); };
    subscriptions_.Add(sdk_.AdLoaded.Connect([this, mine](MediationAdKind k, const std::string& id, const MediationAdInfo&) {
        if (mine(k, id)) OnLoadedEvent();
    }));
    subscriptions_.Add(
        sdk_.AdLoadFailed.Connect([this, mine](MediationAdKind k, const std::string& id, const MediationErrorInfo&) {
            if (mine(k, id)) OnLoadFailedEvent();
        }));
    subscriptions_.Add(sdk_.AdHidden.Connect([this, mine](MediationAdKind k, const std::string& id, const MediationAdInfo&) {
        // Goes through the virtual OnHidden, so a derived unit can add its own work when the ad
        // closes; the default only calls OnHiddenEvent.
        if (mine(k, id)) OnHidden();
    }));
    subscriptions_.Add(sdk_.AdDisplayFailed.Connect(
        [this, mine](MediationAdKind k, const std::string& id, const MediationErrorInfo& e, const MediationAdInfo& i) {
            if (mine(k, id)) OnFailedToDisplayEvent(e, i);
        }));
    subscriptions_.Add(
        sdk_.AdRevenuePaid.Connect([this, mine](MediationAdKind k, const std::string& id, const MediationAdInfo& i) {
            if (mine(k, id)) OnRevenuePaidEvent(i);
        }));
}

}  // namespace kalden
