/*
 * Forwards static calls to the one installed AdsLogic and supplies the answer itself when there is
 * none. Install also links that logic's banner event to a static event, through which outside
 * listeners hear it.
 */
#include "services/kalden/Ads.h"

namespace kalden {

namespace {
struct AdsSlot {
    std::unique_ptr<AdsLogic> logic;
    engine::Connection bannerState;
};
AdsSlot& Slot() {
    // Created on first use, so it does not depend on the initialization order of other static
    // objects.
    static AdsSlot slot;
    return slot;
}
}  // namespace

engine::Event<bool>& Ads::OnBannerState() {
    static engine::Event<bool> event;
    return event;
}

void Ads::Install(std::unique_ptr<AdsLogic> logic) {
    AdsSlot& slot = Slot();
    // The old link is cut before the assignment below destroys the logic that owns the event.
    // Listeners of the static event are not touched and need not subscribe again after a new
    // Install.
    slot.bannerState.Disconnect();
    slot.logic = std::move(logic);
    if (slot.logic) slot.bannerState = slot.logic->OnBannerState.Connect([](bool visible) { OnBannerState()(visible); });
}

void Ads::Reset() { Install(nullptr); }

AdsLogic* Ads::Logic() { return Slot().logic.get(); }

IAdsProvider* Ads::Provider() { return Logic() ? Logic()->Provider() : nullptr; }

bool Ads::IsAdReady(AdType type) { return Logic() && Logic()->IsAdReady(type); }

void Ads::ShowInterstitial(std::function<void(bool)> callback, std::string placement) {
    // Once a logic exists the callback belongs to it; the other branch answers false itself, so a
    // caller waiting for a result is not left hanging.
    if (AdsLogic* logic = Logic()) logic->ShowInterstitial(std::move(callback), std::move(placement));
    else if (callback) callback(false);
}

void Ads::ShowRewarded(std::function<void(bool)> callback, std::string placement) {
    if (AdsLogic* logic = Logic()) logic->ShowRewarded(std::move(callback), std::move(placement));
    else if (callback) callback(false);
}

void Ads::ShowBanner(std::string placement) {
    if (AdsLogic* logic = Logic()) logic->ShowBanner(std::move(placement));
}

void Ads::HideBanner() {
    if (AdsLogic* logic = Logic()) logic->HideBanner();
}

void Ads::AddNoAdsReasons(std::int32_t reasons) {
    if (AdsLogic* logic = Logic()) logic->AddNoAdsReasons(reasons);
}

void Ads::RemoveNoAdsReasons(std::int32_t reasons) {
    if (AdsLogic* logic = Logic()) logic->RemoveNoAdsReasons(reasons);
}

}  // namespace kalden
