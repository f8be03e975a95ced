/*
 * Drives one banner through the mediation SDK's banner calls. InitializeInternal connects the
 * event handlers, then creates the banner and applies its look and refresh settings. The handlers
 * ignore events of other unit ids and pass the rest to the base class. The first successful load
 * sets isLoaded_, and nothing here clears it.
 */
#include "services/kalden/BannerUnit.h"

namespace kalden {

using platform::MediationAdInfo;
using platform::MediationErrorInfo;

BannerUnit::BannerUnit(const UnitId& ids, platform::IMediationSdk& sdk, AdUnitServices services,
                       const AppLovinSettings& settings)
    : AdUnit(AdType::Banner, ids, sdk, std::move(services)),
      AdViewPosition(settings.BannerPosition),
      Width(settings.BannerWidth),
      backgroundColor_(settings.BannerBackgroundColor),
      disableAutoRefresh_(settings.DisableBannerAutoRefresh),
      isAdaptive_(settings.AdaptiveBanner) {}

void BannerUnit::Load() {
    // With auto refresh on this does nothing, because the SDK does the loading itself.
    if (disableAutoRefresh_) sdk_.LoadBanner(Id());
}

bool BannerUnit::TryHide(std::function<void()> onHidden) {
    if (sdk_.IsInitialized() && IsIdValid()) sdk_.HideBanner(Id());
    // The callback is queued, not called here, and it is queued even when the SDK had nothing to
    // hide.
    Enqueue(std::move(onHidden));
    return true;
}

void BannerUnit::ShowInternal(const std::string& placement) {
    sdk_.SetBannerPlacement(Id(), placement);
    sdk_.ShowBanner(Id());
    OnShown();
}

void BannerUnit::InitializeInternal() {
    subscriptions_.Add(sdk_.BannerLoaded.Connect([this](const std::string& id, const MediationAdInfo&) {
        if (!IsMine(id)) return;
        OnLoadedEvent();
        // Set before OnLoaded is raised, so a listener that asks IsReady gets true.
        isLoaded_ = true;
        OnLoaded();
    }));
    subscriptions_.Add(sdk_.BannerLoadFailed.Connect([this](const std::string& id, const MediationErrorInfo&) {
        if (!IsMine(id)) return;
        sdk_.CreateBanner(Id(), AdViewPosition);
        OnLoadFailedEvent();
    }));
    subscriptions_.Add(sdk_.BannerRevenuePaid.Connect([this](const std::string& id, const MediationAdInfo& info) {
        if (IsMine(id)) OnRevenuePaidEvent(info);
    }));
    // Created only after the handlers are connected, so no result of this first load can be
    // missed.
    sdk_.CreateBanner(Id(), AdViewPosition);
    if (!isAdaptive_) {
        sdk_.SetBannerExtraParameter(Id(), "adaptive_banner", "false");
        sdk_.SetBannerWidth(Id(), static_cast<float>(Width));
    }
    sdk_.SetBannerBackgroundColor(Id(), backgroundColor_);
    if (disableAutoRefresh_) sdk_.StopBannerAutoRefresh(Id());
}

}  // namespace kalden
