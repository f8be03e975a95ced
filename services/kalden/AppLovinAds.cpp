/*
 * Runs the interstitial, rewarded, banner and app-open units over one mediation SDK and turns
 * their results into callbacks and ad events. Initialize builds the units and starts the SDK; only
 * when the SDK reports ready does OnSdkReady set the privacy flags, initialize the units and open
 * the load and show calls. Update must be called every frame, since it drives the units, their
 * delayed actions and the waits behind LoadAd. Placements can get a version suffix on the way to
 * the SDK and lose it again in revenue records.
 */
#include "services/kalden/AppLovinAds.h"
#include "services/kalden/LocalAd.h"

#include <cctype>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "services/kalden/BannerUnit.h"
#include "services/kalden/FullScreenAdUnit.h"
#include "services/kalden/RewardedUnit.h"
#include "services/kalden/Save.h"

namespace kalden {

using platform::MediationAdKind;

AppLovinAds::AppLovinAds(std::shared_ptr<platform::IMediationSdk> sdk, std::string applicationVersion, Time time)
    : sdk_(std::move(sdk)), applicationVersion_(std::move(applicationVersion)), time_(std::move(time)) {
    if (!sdk_) throw std::invalid_argument("AppLovinAds needs a mediation SDK");
    // Without clocks time stands still: a delay above zero never falls due and LoadAd's waits
    // never advance.
    if (!time_.realTime) time_.realTime = [] { return 0.0; };
    if (!time_.scaledDeltaTime) time_.scaledDeltaTime = [] { return 0.0f; };
}

AppLovinAds::~AppLovinAds() {
    // Handlers go before the units they listen to, so a signal raised during teardown finds no
    // listener.
    connections_.Clear();
    adUnits_.clear();
}

AdUnitServices AppLovinAds::UnitServices() {
    AdUnitServices services;
    // Queues the action for RunDelayed: a 2.5 s delay asked for at real time 10 is due at 12.5 and
    // runs in the first Update from then on. The lambda captures this, so the services must not
    // outlive this object.
    services.delayRealTime = [this](double seconds, std::function<void()> action) {
        delayed_.push_back({time_.realTime() + seconds, std::move(action)});
    };
    services.log = [this](const std::string& message) {
        if (settings_.Log) spdlog::info("[Ads] {}", message);
    };
    return services;
}

void AppLovinAds::Initialize(const AdsSettings& settings) {
    // Copied first, because `s` refers into this copy and the log service reads it.
    settings_ = settings;
    const AppLovinSettings& s = settings_.AppLovin;
    connections_.Clear();
    adUnits_.clear();
    auto interstitial = std::make_unique<FullScreenAdUnit>(AdType::Interstitial, MediationAdKind::Interstitial,
                                                           s.InterstitialId, *sdk_, UnitServices(), true);
    auto rewarded = std::make_unique<RewardedUnit>(s.RewardedId, *sdk_, UnitServices());
    auto banner = std::make_unique<BannerUnit>(s.BannerId, *sdk_, UnitServices(), s);
    auto appOpen = std::make_unique<FullScreenAdUnit>(AdType::AppOpen, MediationAdKind::AppOpen, s.AppOpenId, *sdk_,
                                                      UnitServices(), false);
    // Taken before the moves below empty the unique_ptrs. adUnits_ owns the units, so these
    // pointers are valid only as long as its entries.
    rewarded_ = rewarded.get();
    banner_ = banner.get();
    adUnits_.emplace_back(AdType::Interstitial, std::move(interstitial));
    adUnits_.emplace_back(AdType::Rewarded, std::move(rewarded));
    adUnits_.emplace_back(AdType::Banner, std::move(banner));
    adUnits_.emplace_back(AdType::AppOpen, std::move(appOpen));
    for (auto& [type, unit] : adUnits_) {
        // The handlers outlive the loop, so each takes its own copy of the kind.
        const AdType kind = type;
        connections_.Add(unit->OnRevenuePaid.Connect([this, kind](const AdRevenueData& data) {
            AdRevenueData record = data;
            record.Placement = GetPlacementForCallback(record.Placement);
            OnAdRevenue(kind, record);
        }));
        connections_.Add(unit->OnError.Connect([this, kind](AdType, const std::string& placement, const std::string& message) {
            OnAdError(kind, placement, message);
        }));
    }
    // Connected before the SDK starts, so a ready signal raised inside that call is not missed.
    connections_.Add(sdk_->SdkInitialized.Connect([this] { OnSdkReady(); }));
    sdk_->SetSdkKey(s.SdkKey);
    sdk_->Initialize();
}

void AppLovinAds::OnSdkReady() {
    // Later ready signals are ignored, so the units are not initialized twice.
    if (initialized_) return;
    // With nothing saved, consent is off (0) and do-not-sell is on (1). Both flags are set before
    // the units start, so the requests that follow come after them.
    sdk_->SetHasUserConsent(Save::GetInt(kConsentKey, 0) == 1);
    sdk_->SetDoNotSell(Save::GetInt(kDoNotSellKey, 1) == 1);
    for (auto& [type, unit] : adUnits_) unit->Initialize();
    // Set before the event, so its listeners can load or show at once.
    initialized_ = true;
    OnInitialized();
}

AdUnit* AppLovinAds::Unit(AdType type) const {
    for (const auto& [t, unit] : adUnits_) {
        if (t == type) return unit.get();
    }
    return nullptr;
}

std::string AppLovinAds::GetPlacementForAd(const std::string& placement) const {
    if (placement.empty() || !settings_.AppLovin.AddVersionToPlacement) return placement;
    return placement + "_" + applicationVersion_;
}

std::string AppLovinAds::GetPlacementForCallback(const std::string& placement) const {
    if (placement.empty() || !settings_.AppLovin.AddVersionToPlacement) return placement;
    // Removes every "_" followed by four dot-separated decimal numbers (_\d+\.\d+\.\d+\.\d+).
    auto digitsEnd = [&](std::size_t i) {
        // Gives the index after a run of digits, or npos when there is none. The unsigned char
        // cast keeps isdigit defined for non-ASCII bytes.
        const std::size_t start = i;
        while (i < placement.size() && std::isdigit(static_cast<unsigned char>(placement[i]))) ++i;
        return i > start ? i : std::string::npos;
    };
    std::string out;
    std::size_t i = 0;
    while (i < placement.size()) {
        if (placement[i] == '_') {
            std::size_t end = i + 1;
            for (int part = 0; part < 4 && end != std::string::npos; ++part) {
                if (part > 0) end = end < placement.size() && placement[end] == '.' ? end + 1 : std::string::npos;
                if (end != std::string::npos) end = digitsEnd(end);
            }
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += placement[i++];
    }
    return out;
}

// onComplete is held until the ad is ready, with no time limit. If the SDK is not ready or the id
// is invalid, it is dropped uncalled.
void AppLovinAds::LoadAd(AdType type, std::function<void()> onComplete) {
    if (!initialized_) return;
    AdUnit* unit = Unit(type);
    if (!unit || !unit->IsIdValid()) {
        spdlog::warn("ID of ad  {} is not valid", AdTypeName(type));
        return;
    }
    unit->Load();
    loadWaits_.push_back({type, 0.0f, false, std::move(onComplete)});
}

bool AppLovinAds::IsAdReady(AdType type) const {
    const AdUnit* unit = Unit(type);
    return initialized_ && unit && unit->IsIdValid() && unit->IsReady();
}

void AppLovinAds::ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) {
    // Before start-up the caller just gets false; the request-failed event is raised only once the
    // SDK is ready.
    if (!initialized_) {
        if (callback) callback(false);
        return;
    }
    if (!IsAdReady(AdType::Interstitial)) {
        OnAdRequestFailed(AdType::Interstitial, placement);
        if (callback) callback(false);
        return;
    }
    // Events carry the plain placement; the unit gets the one from GetPlacementForAd.
    OnAdStarted(AdType::Interstitial, placement);
    Unit(AdType::Interstitial)
        ->Show(
            [this, callback, placement] {
                // The game's callback runs before the completed event's listeners.
                if (callback) callback(true);
                OnAdCompleted(AdType::Interstitial, placement);
            },
            [callback] {
                if (callback) callback(false);
            },
            GetPlacementForAd(placement));
}

void AppLovinAds::ShowRewarded(std::function<void(bool)> callback, const std::string& placement) {
    if (!initialized_) {
        if (callback) callback(false);
        return;
    }
    if (!IsAdReady(AdType::Rewarded)) {
        OnAdRequestFailed(AdType::Rewarded, placement);
        if (callback) callback(false);
        return;
    }
    OnAdStarted(AdType::Rewarded, placement);
    // Serves both outcomes: a failed show and one that ends without a reward both answer false,
    // and only an earned reward counts as completed.
    auto complete = [this, callback, placement](bool rewarded) {
        if (callback) callback(rewarded);
        if (rewarded) OnAdCompleted(AdType::Rewarded, placement);
    };
    rewarded_->ShowRewarded(complete, [complete] { complete(false); }, GetPlacementForAd(placement));
}

// Mutes and freezes the app for the ad, then puts back the values read beforehand rather than
// fixed defaults, so a game already at time scale 0 stays there.
void AppLovinAds::ShowLocalAd(std::function<void()> callback, const std::string& placement) {
    const LocalAd::AppControls& controls = LocalAd::Controls();
    const float volume = controls.volume ? controls.volume() : 1.0f;
    const bool paused = controls.audioPaused ? controls.audioPaused() : false;
    const float timeScale = controls.timeScale ? controls.timeScale() : 1.0f;
    if (controls.setVolume) controls.setVolume(0.0f);
    if (controls.setAudioPaused) controls.setAudioPaused(true);
    if (controls.setTimeScale) controls.setTimeScale(0.0f);
    // Connected before Show, so a hide raised at once is still handled. The app state is restored
    // before the event and the callback, which may then change it.
    localAdHidden_ = LocalAd::OnHide.Connect([this, callback = std::move(callback), placement, volume, paused, timeScale] {
        localAdHidden_.Disconnect();
        const LocalAd::AppControls& c = LocalAd::Controls();
        if (c.setVolume) c.setVolume(volume);
        if (c.setAudioPaused) c.setAudioPaused(paused);
        if (c.setTimeScale) c.setTimeScale(timeScale);
        OnLocalAdCompleted(placement);
        if (callback) callback();
    });
    LocalAd::Show();
}

void AppLovinAds::ShowAppOpen(std::function<void()> callback, const std::string& placement) {
    if (!initialized_ || !IsAdReady(AdType::AppOpen)) {
        if (initialized_) OnAdRequestFailed(AdType::AppOpen, placement);
        if (callback) callback();
        return;
    }
    OnAdStarted(AdType::AppOpen, placement);
    // finish is copied into both handlers, so the flag is shared through a pointer; a plain bool
    // would be copied along and the callback could run twice.
    auto done = std::make_shared<bool>(false);
    auto finish = [this, callback, placement, done] {
        if (*done) return;
        *done = true;
        OnAdCompleted(AdType::AppOpen, placement);
        if (callback) callback();
    };
    Unit(AdType::AppOpen)->Show(finish, finish, GetPlacementForAd(placement));
}

void AppLovinAds::ShowBanner(const std::string& placement) {
    if (!initialized_) return;
    if (banner_ && banner_->IsIdValid() && banner_->IsReady()) {
        // The shown state is reported from the unit's callback, not merely because a show was
        // asked for.
        banner_->Show([this] { OnBannerState(true); }, nullptr, GetPlacementForAd(placement));
        return;
    }
    OnAdRequestFailed(AdType::Banner, placement);
}

void AppLovinAds::HideBanner() {
    if (banner_) banner_->TryHide([this] { OnBannerState(false); });
}

BannerRect AppLovinAds::GetBannerRect(float scaleFactor, float marginTop, float marginSides, float marginBottom) {
    // Checked first, so a zero scale throws even for positions that give an empty rect.
    if (scaleFactor == 0.0f) throw std::invalid_argument("Divide by zero (scaleFactor)");
    if (settings_.AppLovin.BannerPosition != 7) return {};
    const float safeBottom = 0.0f;
    const float h = sdk_->GetAdaptiveBannerHeight(static_cast<float>(settings_.AppLovin.BannerWidth));
    const float d = sdk_->GetScreenDensity();
    // With height 50, density 3, top margin 10, bottom margin 20 and scale 2, top is 20 + 10 + 150
    // = 180, so y is (180 - 20) / 2 = 80 and the rect's height is 90. The bottom margin counts in
    // the height but not in y.
    const float top = safeBottom + marginBottom + marginTop + h * d;
    BannerRect rect;
    rect.x = 0.0f;
    rect.y = (top - (safeBottom + marginBottom)) / scaleFactor;
    rect.width = (d * static_cast<float>(settings_.AppLovin.BannerWidth) + marginSides) / scaleFactor;
    rect.height = top / scaleFactor;
    return rect;
}

// The flag is stored only in the units, so call this after Initialize has built them.
void AppLovinAds::SetAgeRestriction(bool restricted) {
    for (auto& [type, unit] : adUnits_) unit->IsAgeRestriction = restricted;
}

void AppLovinAds::Update() {
    // Units go first, so the load checks of the same frame see their new state.
    for (auto& [type, unit] : adUnits_) unit->Update();
    RunDelayed();
    RunLoadWaits();
}

void AppLovinAds::RunDelayed() {
    const double now = time_.realTime();
    std::vector<std::function<void()>> due;
    // Due actions leave the queue before they run, because one may ask for another delay and
    // change delayed_ during the walk. They run in the order queued, not by due time, and a newly
    // queued one waits for the next Update.
    std::erase_if(delayed_, [&](Delayed& d) {
        if (d.due > now) return false;
        due.push_back(std::move(d.action));
        return true;
    });
    for (auto& action : due) action();
}

// Checks each wait about once per second of scaled time, so a time scale of 0 holds the count.
// With steps of 0.25 the first check falls in the fourth Update; if the ad is ready the fifth
// finishes the wait, otherwise the count restarts.
void AppLovinAds::RunLoadWaits() {
    const float dt = time_.scaledDeltaTime();
    std::vector<LoadWait> finished;
    std::erase_if(loadWaits_, [&](LoadWait& wait) {
        if (wait.finishNextFrame) {
            finished.push_back(std::move(wait));
            return true;
        }
        wait.counter += dt;
        if (wait.counter >= 1.0f) {
            if (IsAdReady(wait.type)) wait.finishNextFrame = true;
            else wait.counter = 0.0f;
        }
        return false;
    });
    // Run after the walk, since onComplete may call LoadAd and grow loadWaits_.
    for (LoadWait& wait : finished) {
        OnAdLoaded(wait.type);
        if (wait.onComplete) wait.onComplete();
    }
}

}  // namespace kalden
