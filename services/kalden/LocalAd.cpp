/*
 * Shows house ads one at a time on a screen that is created on demand and kept, with its
 * environment, in a function-local static. Show picks the next entry and starts a countdown,
 * Update runs it down and swaps the timer for the close button, and the screen's close event leads
 * to Hide, which raises OnHide. Configure has to come before Show, because without entries or a
 * screen Show does nothing but raise OnHide.
 */
#include "services/kalden/LocalAd.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace kalden {

namespace {

struct LocalAdState {
    LocalAd::Environment environment;
    std::unique_ptr<LocalAd> instance;
};

LocalAdState& S() {
    static LocalAdState state;
    return state;
}

}  // namespace

void LocalAd::Configure(Environment environment) {
    // Drops the old screen too, so the next Show builds one with the new createScreen and the
    // rotation starts over.
    Reset();
    S().environment = std::move(environment);
}

void LocalAd::Reset() {
    S().instance.reset();
    S().environment = Environment{};
}

LocalAd* LocalAd::Instance() { return S().instance.get(); }

bool LocalAd::HasEntries() { return !S().environment.ads.empty(); }

const LocalAd::AppControls& LocalAd::Controls() { return S().environment.controls; }

void LocalAd::Show() {
    LocalAdState& s = S();
    // A factory that returns null leaves the instance empty, so a later Show tries again.
    if (!s.instance && HasEntries() && s.environment.createScreen) {
        if (std::unique_ptr<ILocalAdScreen> screen = s.environment.createScreen())
            s.instance.reset(new LocalAd(std::move(screen)));
    }
    if (!s.instance || !HasEntries()) {
        // Nothing to advertise: the show is over as soon as it began.
        OnHide();
        return;
    }
    s.instance->ShowNext();
}

void LocalAd::Update(float unscaledDeltaSeconds) {
    if (LocalAd* ad = Instance()) ad->Tick(unscaledDeltaSeconds);
}

LocalAd::LocalAd(std::unique_ptr<ILocalAdScreen> screen) : screen_(std::move(screen)) {
    verticalOrientation_ = screen_->AspectRatio() <= 1.0f;
    closeClicked_ = screen_->CloseClicked.Connect([this] { Hide(); });
    adClicked_ = screen_->AdClicked.Connect([this] { GoToUrl(); });
    screen_->SetVisible(false);
}

bool LocalAd::IsThisApplication(const Ads& entry) const {
    const std::string& self = S().environment.applicationIdentifier;
    // An empty own identifier must match nothing, or entries with a blank market name or id would
    // count as this application.
    return !self.empty() && (entry.applicationIdentifier == self || entry.marketGameName == self || entry.marketGameId == self);
}

void LocalAd::ShowNext() {
    const std::vector<Ads>& ads = S().environment.ads;
    const int count = static_cast<int>(ads.size());
    DeactivateEntries();
    // The index starts at -1, so the first show takes entry 0; with three entries, 2 wraps to (2 +
    // 1) % 3 = 0. Show has already ruled out an empty list, which would divide by zero here.
    index_ = (index_ + 1) % count;
    if (IsThisApplication(ads[static_cast<std::size_t>(index_)])) index_ = (index_ + 1) % count;
    const Ads& entry = ads[static_cast<std::size_t>(index_)];
    screen_->SetObjectActive(verticalOrientation_ ? entry.verticalObj : entry.horizontalObj, true);
    blockCloseWindowTimer_ = S().environment.blockAdTimeMax;
    screen_->SetTimerVisible(true);
    screen_->SetTimerText(std::to_string(static_cast<int>(std::max(0.0f, blockCloseWindowTimer_))));
    screen_->SetCloseVisible(false);
    screen_->SetVisible(true);
    shown_ = true;
}

void LocalAd::Tick(float deltaSeconds) {
    // Zero means that no countdown runs, so ticks after Hide change nothing.
    if (!(blockCloseWindowTimer_ > 0.0f)) return;
    blockCloseWindowTimer_ -= deltaSeconds;
    if (blockCloseWindowTimer_ <= 0.0f) {
        screen_->SetTimerVisible(false);
        screen_->SetCloseVisible(true);
    } else {
        screen_->SetTimerText(std::to_string(static_cast<int>(blockCloseWindowTimer_)));
    }
}

void LocalAd::Hide() {
    // A second close click must not raise OnHide again.
    if (!shown_) return;
    // Cleared before OnHide, because a handler may call Show, which sets it to true again.
    shown_ = false;
    blockCloseWindowTimer_ = 0.0f;
    screen_->SetVisible(false);
    // Before OnHide: a handler that shows again must keep its entry.
    DeactivateEntries();
    OnHide();
}

void LocalAd::DeactivateEntries() {
    for (const Ads& entry : S().environment.ads) {
        screen_->SetObjectActive(entry.horizontalObj, false);
        screen_->SetObjectActive(entry.verticalObj, false);
    }
}

std::string LocalAd::StoreUrl(const std::string& applicationIdentifier) {
    // Only identifiers that need no escaping (^[A-Za-z0-9._]+$) become part of an address.
    auto plain = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    };
    // all_of is true for an empty string, so emptiness needs its own test.
    if (applicationIdentifier.empty() || !std::all_of(applicationIdentifier.begin(), applicationIdentifier.end(), plain))
        return {};
    return std::string(kStoreDetailsUrl) + applicationIdentifier;
}

void LocalAd::GoToUrl() {
    const std::vector<Ads>& ads = S().environment.ads;
    if (!shown_ || index_ < 0 || index_ >= static_cast<int>(ads.size())) return;
    const std::string url = StoreUrl(ads[static_cast<std::size_t>(index_)].applicationIdentifier);
    if (url.empty()) {
        spdlog::warn("[LocalAd] the entry has no usable application identifier; no store page opens");
        return;
    }
    if (S().environment.openUrl) S().environment.openUrl(url);
}

}  // namespace kalden
