/*
 * Simulates an ad network whose clock is Advance: loads, start-up and countdowns move only when it
 * is called. Full-screen units go from loading to ready, then are shown and used up, with one ad
 * on screen at a time. Banners keep separate state and are redrawn through the optional presenter
 * after changes. State is updated before the matching event is raised, because listeners may call
 * straight back into this class.
 */
#include "platform/LocalMediationSdk.h"

#include <spdlog/spdlog.h>

namespace platform {

namespace {
constexpr float kBannerHeightDp = 50.0f;
constexpr const char* kNetworkName = "LocalTestNetwork";

// AppOpen leaves the switch for the final return, which also covers a value outside the enum.
const char* FormatOf(MediationAdKind kind) {
    switch (kind) {
        case MediationAdKind::Interstitial: return "INTER";
        case MediationAdKind::Rewarded: return "REWARDED";
        case MediationAdKind::AppOpen: break;
    }
    return "APPOPEN";
}
}  // namespace

LocalMediationSdk::LocalMediationSdk(LocalMediationScript script) : script_(std::move(script)) {}

// Without a screen source a default Screen is used.
LocalMediationSdk::Screen LocalMediationSdk::CurrentScreen() const { return screen_ ? screen_() : Screen{}; }

void LocalMediationSdk::Initialize() {
    // Calling again before the next Advance only sets the same flag, so SdkInitialized is raised
    // once.
    if (initialized_) return;
    // Answers in the next Advance, as a network answers after start-up.
    initializePending_ = true;
}

MediationAdInfo LocalMediationSdk::InfoFor(const std::string& unitId, const std::string& placement,
                                           const char* format) const {
    MediationAdInfo info;
    info.revenue = script_.revenuePerImpression;
    info.networkName = kNetworkName;
    info.placement = placement;
    info.adUnitIdentifier = unitId;
    info.networkPlacement = "local";
    info.revenuePrecision = "exact";
    info.adFormat = format;
    info.creativeId = "local-test-ad";
    return info;
}

void LocalMediationSdk::Load(MediationAdKind kind, const std::string& unitId) {
    Unit& unit = units_[{kind, unitId}];
    // Counted before the early return, so LoadRequests includes requests that start nothing
    // because the unit is loading or ready.
    ++unit.loadRequests;
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    // Even a delay of 0 is answered in the next Advance, not inside this call.
    unit.loadLeft = script_.fillDelaySeconds;
}

bool LocalMediationSdk::IsReady(MediationAdKind kind, const std::string& unitId) const {
    // Looks up without creating an entry, so asking about an unknown unit gives false and leaves
    // the map as it was.
    auto it = units_.find({kind, unitId});
    return it != units_.end() && it->second.ready;
}

int LocalMediationSdk::LoadRequests(MediationAdKind kind) const {
    int count = 0;
    for (const auto& [key, unit] : units_) {
        if (key.first == kind) count += unit.loadRequests;
    }
    return count;
}

void LocalMediationSdk::AnswerLoad(MediationAdKind kind, const std::string& unitId) {
    Unit& unit = units_[{kind, unitId}];
    // Cleared before the events: a listener that retries from AdLoadFailed would otherwise be
    // turned away by Load as still loading.
    unit.loading = false;
    if (!script_.fill) {
        AdLoadFailed(kind, unitId, MediationErrorInfo{"No fill", "", "NO_FILL"});
        return;
    }
    unit.ready = true;
    // The placement is blank because it only becomes known at Show.
    AdLoaded(kind, unitId, InfoFor(unitId, "", FormatOf(kind)));
}

void LocalMediationSdk::Show(MediationAdKind kind, const std::string& unitId, const std::string& placement) {
    Unit& unit = units_[{kind, unitId}];
    const MediationAdInfo info = InfoFor(unitId, placement, FormatOf(kind));
    // A second show of the ad already on screen is the same impression: it ends with it.
    if (showing_ && showing_->kind == kind && showing_->unitId == unitId) return;
    // Refused shows leave before the outcome queue is touched, so they use up no scripted outcome.
    if (!unit.ready || showing_) {
        AdDisplayFailed(kind, unitId, MediationErrorInfo{"Ad not ready", "", "FULLSCREEN_AD_NOT_READY"}, info);
        return;
    }
    std::deque<ShowOutcome>& queue = script_.OutcomesOf(kind);
    const ShowOutcome outcome = queue.empty() ? script_.defaultOutcome : queue.front();
    if (!queue.empty()) queue.pop_front();
    if (outcome == ShowOutcome::FailToDisplay) {
        // The failed ad is spent; if it stayed ready, Load would ignore the request for a new one.
        unit.ready = false;
        AdDisplayFailed(kind, unitId, MediationErrorInfo{"Display failed", "test network refused", "DISPLAY_FAILED"},
                        info);
        return;
    }
    // Set before the presenter and the events, so whatever they call back into already finds this
    // ad on screen.
    showing_ = Showing{kind, unitId, placement, outcome, script_.adDurationSeconds, 0.0f};
    shownPlacements_.push_back(placement);
    if (presenter_) {
        // The callback holds a plain pointer to this object, so the presenter must not run it
        // after the object is gone.
        presenter_->Present(kind, placement, [this] { PressClose(); });
        presenter_->SetCountdown(showing_->left);
    }
    AdDisplayed(kind, unitId, info);
    AdRevenuePaid(kind, unitId, info);
}

void LocalMediationSdk::PressClose() {
    if (!showing_) return;
    // Pressing early forfeits the reward: with a 5 second countdown, a press after 3 seconds finds
    // 2 left and closes as not watched.
    Close(showing_->left <= 0.0f);
}

void LocalMediationSdk::Close(bool watchedToEnd) {
    // A copy, because the reset below destroys the original while the unit, placement and kind are
    // still needed. Resetting before the events lets a listener show another ad from AdHidden, and
    // clearing `ready` first lets it reload this unit.
    const Showing shown = *showing_;
    showing_.reset();
    // The ad stays ready while on screen (a second show joins it) and is used up when it goes.
    units_[{shown.kind, shown.unitId}].ready = false;
    if (presenter_) presenter_->Dismiss();
    const MediationAdInfo info = InfoFor(shown.unitId, shown.placement, FormatOf(shown.kind));
    // A real network rewards before it reports the ad hidden.
    if (shown.kind == MediationAdKind::Rewarded && watchedToEnd) RewardReceived(shown.unitId, info);
    AdHidden(shown.kind, shown.unitId, info);
}

std::optional<MediationAdKind> LocalMediationSdk::ShowingKind() const {
    if (!showing_) return std::nullopt;
    return showing_->kind;
}

// The order is start-up, full-screen loads, banner loads, then the ad on screen.
void LocalMediationSdk::Advance(float seconds) {
    if (initializePending_) {
        initializePending_ = false;
        initialized_ = true;
        SdkInitialized();
    }
    // Due units are collected first and answered after the loop, since a listener may call Load
    // and add to units_ while it is being walked. A retry made there starts with the full delay
    // and waits for a later Advance.
    std::vector<std::pair<MediationAdKind, std::string>> answered;
    for (auto& [key, unit] : units_) {
        if (!unit.loading) continue;
        unit.loadLeft -= seconds;
        if (unit.loadLeft <= 0.0f) answered.push_back(key);
    }
    for (const auto& [kind, unitId] : answered) AnswerLoad(kind, unitId);

    // Collected first for the same reason: banner listeners may change banners_.
    std::vector<std::string> bannersAnswered;
    for (auto& [unitId, banner] : banners_) {
        if (!banner.loading) continue;
        banner.loadLeft -= seconds;
        if (banner.loadLeft <= 0.0f) bannersAnswered.push_back(unitId);
    }
    for (const std::string& unitId : bannersAnswered) AnswerBannerLoad(unitId, banners_[unitId]);

    if (!showing_) return;
    showing_->elapsed += seconds;
    // Stops at 0, the value PressClose takes as watched to the end.
    showing_->left = std::max(0.0f, showing_->left - seconds);
    if (presenter_) presenter_->SetCountdown(showing_->left);
    // Interactive matches neither branch and waits for PressClose. With a 5 second ad, an early
    // close at 1 second and steps of 0.5, CloseEarly ends on the second step, with 1.0 elapsed and
    // 4.0 left.
    if (showing_->outcome == ShowOutcome::WatchToEnd && showing_->left <= 0.0f) Close(true);
    else if (showing_->outcome == ShowOutcome::CloseEarly && showing_->elapsed >= script_.earlyCloseSeconds &&
             showing_->left > 0.0f)
        Close(false);
}

void LocalMediationSdk::CreateBanner(const std::string& unitId, int positionCode) {
    // Creating an existing banner again moves and hides it but keeps its width, placement and
    // loaded ad.
    BannerUnit& banner = banners_[unitId];
    banner.position = positionCode;
    banner.visible = false;
    // With auto-refresh stopped beforehand, creation starts no load and LoadBanner has to be
    // called.
    if (banner.autoRefresh && !banner.loaded && !banner.loading) {
        banner.loading = true;
        banner.loadLeft = script_.fillDelaySeconds;
    }
    RefreshBanner(unitId);
}

void LocalMediationSdk::SetBannerWidth(const std::string& unitId, float dp) {
    // A width of zero or less falls back to 320 dp.
    banners_[unitId].widthDp = dp > 0.0f ? dp : 320.0f;
    RefreshBanner(unitId);
}

void LocalMediationSdk::StopBannerAutoRefresh(const std::string& unitId) { banners_[unitId].autoRefresh = false; }

void LocalMediationSdk::LoadBanner(const std::string& unitId) {
    BannerUnit& banner = banners_[unitId];
    // Unlike Load, this does not stop for a loaded banner: the current one stays up during the
    // reload, and remains if that fails.
    if (banner.loading) return;
    banner.loading = true;
    banner.loadLeft = script_.fillDelaySeconds;
}

void LocalMediationSdk::AnswerBannerLoad(const std::string& unitId, BannerUnit& banner) {
    banner.loading = false;
    if (!script_.fill) {
        BannerLoadFailed(unitId, MediationErrorInfo{"No fill", "", "NO_FILL"});
        return;
    }
    banner.loaded = true;
    // Drawn before the event, so listeners find the presenter already up to date.
    RefreshBanner(unitId);
    BannerLoaded(unitId, InfoFor(unitId, banner.placement, "BANNER"));
}

void LocalMediationSdk::SetBannerPlacement(const std::string& unitId, const std::string& placement) {
    banners_[unitId].placement = placement;
}

void LocalMediationSdk::ShowBanner(const std::string& unitId) {
    BannerUnit& banner = banners_[unitId];
    // Revenue is raised only on the change from hidden to shown of a loaded banner; repeated calls
    // while it is visible pay nothing more.
    const bool wasVisible = banner.visible;
    banner.visible = true;
    RefreshBanner(unitId);
    if (!wasVisible && banner.loaded) BannerRevenuePaid(unitId, InfoFor(unitId, banner.placement, "BANNER"));
}

void LocalMediationSdk::HideBanner(const std::string& unitId) {
    banners_[unitId].visible = false;
    RefreshBanner(unitId);
}

void LocalMediationSdk::UpdateBannerPosition(const std::string& unitId, int positionCode) {
    banners_[unitId].position = positionCode;
    RefreshBanner(unitId);
}

bool LocalMediationSdk::IsBannerVisible(const std::string& unitId) const {
    auto it = banners_.find(unitId);
    // Being asked to show is not enough: the banner counts as visible only once an ad has loaded.
    return it != banners_.end() && it->second.visible && it->second.loaded;
}

float LocalMediationSdk::GetScreenDensity() const {
    const float dpi = CurrentScreen().dpi;
    // 160 dpi is density 1, so 320 dpi gives 2; an unknown dpi counts as 160.
    return (dpi > 0.0f ? dpi : 160.0f) / 160.0f;
}

float LocalMediationSdk::GetAdaptiveBannerHeight(float /*widthDp*/) const { return kBannerHeightDp; }

MediationBannerLayout LocalMediationSdk::GetBannerLayout(const std::string& unitId) const {
    auto it = banners_.find(unitId);
    // An unknown unit is laid out as position 7, bottom centre, at 320 dp wide.
    const int position = it == banners_.end() ? 7 : it->second.position;
    const float widthDp = it == banners_.end() ? 320.0f : it->second.widthDp;
    const Screen screen = CurrentScreen();
    const float density = GetScreenDensity();
    MediationBannerLayout layout;
    layout.width = widthDp * density;
    layout.height = kBannerHeightDp * density;
    // Codes 0 to 2 are the top row and 6 to 8 the bottom, left to right; in the middle row 3 is
    // the centre, 4 left and 5 right. Code 7 gives column 7 % 3 = 1 and row 2. On a 1080 x 1920
    // screen at density 2, a 320 dp banner is 640 x 100 pixels at x = 220, y = 1820.
    const int column = position == 3 ? 1 : position == 4 ? 0 : position == 5 ? 2 : position % 3;
    const int row = position <= 2 ? 0 : position <= 5 ? 1 : 2;
    layout.x = column == 0 ? 0.0f : column == 1 ? (screen.widthPixels - layout.width) * 0.5f
                                                : screen.widthPixels - layout.width;
    layout.y = row == 0 ? 0.0f : row == 1 ? (screen.heightPixels - layout.height) * 0.5f
                                           : screen.heightPixels - layout.height;
    return layout;
}

void LocalMediationSdk::RefreshBanner(const std::string& unitId) {
    // Without a presenter nothing is drawn, but banner state and layout queries still work.
    if (!presenter_) return;
    MediationBannerLayout layout = GetBannerLayout(unitId);
    // The presenter draws with the origin at the lower-left.
    layout.y = CurrentScreen().heightPixels - layout.y - layout.height;
    presenter_->SetBanner(IsBannerVisible(unitId), layout);
}

}  // namespace platform
