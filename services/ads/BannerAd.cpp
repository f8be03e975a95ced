/*
 * Drives the layer's banner and mirrors it in one static state. Show moves to ShowingInProgress
 * and asks the layer, whose banner signal later settles the state as Shown or Hidden. Bind
 * connects that signal, and InitializeRemoteConfigData must follow it, since the enabled flag
 * starts false and is read through the context.
 */
#include "services/ads/BannerAd.h"

#include "services/ads/DisableAdsService.h"
#include "services/kalden/Ads.h"

namespace services::ads {

namespace {

constexpr const char* kEnabledKey = "ads_banner_enabled";

struct BannerAdState {
    std::shared_ptr<const AdsWrapperContext> context;
    bool enabled = false;
    AdState state = AdState::None;
    BannerRectangle size;
    engine::Connection layerState;
    engine::Connection loaded;
};

BannerAdState& S() {
    static BannerAdState state;
    return state;
}

}  // namespace

void BannerAd::Bind(std::shared_ptr<const AdsWrapperContext> context) {
    BannerAdState& s = S();
    s.layerState.Disconnect();
    s.loaded.Disconnect();
    s.context = std::move(context);
    s.layerState = kalden::Ads::OnBannerState().Connect([](bool visible) {
        SetState(visible ? AdState::Shown : AdState::Hidden);
        UpdateBannerSize();
    });
    if (s.context && s.context->sdk) {
        s.loaded = s.context->sdk->BannerLoaded.Connect([](const std::string& unitId, const platform::MediationAdInfo&) {
            // Covers a show requested before the banner had loaded: the state is still
            // ShowingInProgress, so the layer is asked again. Loads that arrive once the banner is
            // Shown or Hidden are ignored.
            if (S().context && unitId == S().context->bannerUnitId && S().state == AdState::ShowingInProgress)
                kalden::Ads::ShowBanner();
        });
    }
}

void BannerAd::Reset() {
    BannerAdState& s = S();
    s.layerState.Disconnect();
    s.loaded.Disconnect();
    s = BannerAdState{};
}

void BannerAd::InitializeRemoteConfigData() {
    // A missing context or remote configuration counts as disabled.
    S().enabled = S().context && S().context->remoteConfig && S().context->remoteConfig->GetBool(kEnabledKey);
}

bool BannerAd::IsEnabled() { return S().enabled; }

// Not a plain query: a refusal also hides the layer's banner.
bool BannerAd::MayShow() {
    if (S().enabled && !DisableAdsService::AreAdsDisabled()) return true;
    // The layer may have put its start-up banner up already: take it down.
    kalden::Ads::HideBanner();
    return false;
}

void BannerAd::ShowBottom() {
    if (!MayShow()) return;
    // Moved before Show, which returns early for a visible banner; this way a banner at the top
    // still moves to the bottom.
    if (S().context && S().context->sdk) S().context->sdk->UpdateBannerPosition(S().context->bannerUnitId, kBottomCentre);
    Show();
}

void BannerAd::ShowTop() {
    if (!MayShow()) return;
    if (S().context && S().context->sdk) S().context->sdk->UpdateBannerPosition(S().context->bannerUnitId, kTopCentre);
    Show();
}

void BannerAd::Show() {
    if (S().state == AdState::ShowingInProgress || S().state == AdState::Shown) return;
    // Repeated here because Show is public and can be called without MayShow.
    if (DisableAdsService::AreAdsDisabled() || !S().enabled) {
        kalden::Ads::HideBanner();
        return;
    }
    // Set before the layer is asked, so an answer arriving inside ShowBanner is not overwritten by
    // ShowingInProgress.
    SetState(AdState::ShowingInProgress);
    kalden::Ads::ShowBanner();
    // Measured before UpdatedBanner, so its listeners read the new size.
    UpdateBannerSize();
    UpdatedBanner();
    BannerShown();
}

void BannerAd::Hide() {
    if (S().state == AdState::HidingInProgress || S().state == AdState::Hidden) return;
    kalden::Ads::HideBanner();
    SetState(AdState::HidingInProgress);
    BannerHidden();
}

// Unlike Hide, this has no state check and does not wait for the layer: the state is Hidden at
// once, and BannerHidden is raised on each call.
void BannerAd::Destroy() {
    kalden::Ads::HideBanner();
    SetState(AdState::Hidden);
    BannerHidden();
}

AdState BannerAd::State() { return S().state; }

const BannerRectangle& BannerAd::BannerSize() { return S().size; }

void BannerAd::SetState(AdState state) {
    S().state = state;
    StateUpdated(state);
}

void BannerAd::UpdateBannerSize() {
    BannerAdState& s = S();
    float dpi = s.context && s.context->screenDpi ? s.context->screenDpi() : 0.0f;
    // The negated test also catches NaN. 160 dpi is the density at which one dp is one pixel, so
    // 320 dpi gives a banner of 640 by 100 pixels.
    if (!(dpi > 0.0f)) dpi = 160.0f;
    if (s.context && s.context->sdk) {
        const platform::MediationBannerLayout layout = s.context->sdk->GetBannerLayout(s.context->bannerUnitId);
        s.size.x = layout.x;
        s.size.y = layout.y;
    }
    s.size.width = kWidthDp * dpi / 160.0f;
    s.size.height = kHeightDp * dpi / 160.0f;
}

}  // namespace services::ads
