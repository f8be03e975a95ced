/*
 * Simulates an ad network as in-memory state that callers change through commands and read through
 * queries. Load state is kept per pair of ad kind and unit id, banner state per unit id alone, and
 * the full-screen ad on screen in one optional value. The presenter and the screen function are
 * plugged in from outside, so drawing and screen size stay separate from this state. Advance is
 * the entry point for passing time, and the remaining seconds are stored in the unit, banner and
 * showing records.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/IMediationSdk.h"
#include "platform/ITestAdPresenter.h"
#include "platform/LocalMediationScript.h"

namespace platform {

// The desktop stand-in for the mediation network. Ads fill after the script's delay; a shown
// full-screen ad is a game-drawn test ad with a countdown and a close button; the banner is a
// 320x50 dp strip. Time moves only through Advance (real seconds), so tests step it by hand.
// Nothing leaves the machine. Main thread only.
class LocalMediationSdk final : public IMediationSdk {
public:
    // At 160 dpi one dp is one pixel, so with these defaults a 320 dp banner is 320 pixels wide;
    // at 320 dpi it would be 640.
    struct Screen {
        float widthPixels = 1280.0f;
        float heightPixels = 720.0f;
        // 0 or less: unknown, counted as 160.
        float dpi = 160.0f;
    };

    explicit LocalMediationSdk(LocalMediationScript script = {});

    // Ownership is shared: the presenter stays alive at least as long as it is set here, and
    // replacing it drops this reference.
    void SetPresenter(std::shared_ptr<ITestAdPresenter> presenter) { presenter_ = std::move(presenter); }
    // Taking a function instead of a fixed size lets the answer differ from call to call, for
    // example after a window resize.
    void SetScreen(std::function<Screen()> screen) { screen_ = std::move(screen); }
    // This is a mutable reference into the object, so edits change the script in place, and it
    // must not outlive the object.
    LocalMediationScript& Script() { return script_; }

    // Real seconds since the last call: load answers, countdowns, automatic closes.
    void Advance(float seconds);
    // The close button of the test ad on screen.
    void PressClose();

    bool IsShowing() const { return showing_.has_value(); }
    std::optional<MediationAdKind> ShowingKind() const;
    // Zero also stands for no ad on screen, so use IsShowing to tell that apart from a countdown
    // that has reached zero.
    float CountdownLeft() const { return showing_ ? showing_->left : 0.0f; }
    bool IsBannerVisible(const std::string& unitId) const;
    bool ConsentGiven() const { return consent_; }
    bool DoNotSell() const { return doNotSell_; }
    int LoadRequests(MediationAdKind kind) const;
    const std::vector<std::string>& ShownPlacements() const { return shownPlacements_; }

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }

    void Load(MediationAdKind kind, const std::string& unitId) override;
    bool IsReady(MediationAdKind kind, const std::string& unitId) const override;
    void Show(MediationAdKind kind, const std::string& unitId, const std::string& placement) override;

    void CreateBanner(const std::string& unitId, int positionCode) override;
    // The arguments are dropped without being stored, so this call changes nothing that the
    // queries report.
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerWidth(const std::string& unitId, float dp) override;
    void SetBannerBackgroundColor(const std::string&, const std::array<float, 4>&) override {}
    void StopBannerAutoRefresh(const std::string& unitId) override;
    void LoadBanner(const std::string& unitId) override;
    void SetBannerPlacement(const std::string& unitId, const std::string& placement) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void UpdateBannerPosition(const std::string& unitId, int positionCode) override;
    MediationBannerLayout GetBannerLayout(const std::string& unitId) const override;
    float GetAdaptiveBannerHeight(float widthDp) const override;
    float GetScreenDensity() const override;

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
        float loadLeft = 0.0f;
        int loadRequests = 0;
    };
    // The kind and the outcome have no default value, so both must be given when a showing is
    // created.
    struct Showing {
        MediationAdKind kind;
        std::string unitId;
        std::string placement;
        ShowOutcome outcome;
        float left = 0.0f;
        float elapsed = 0.0f;
    };
    // Loaded and visible are separate flags, so a banner can be loaded while hidden, or marked
    // visible before its load is answered.
    struct BannerUnit {
        int position = 7;
        float widthDp = 320.0f;
        bool autoRefresh = true;
        bool loading = false;
        bool loaded = false;
        bool visible = false;
        float loadLeft = 0.0f;
        std::string placement;
    };

    MediationAdInfo InfoFor(const std::string& unitId, const std::string& placement, const char* format) const;
    void AnswerLoad(MediationAdKind kind, const std::string& unitId);
    void AnswerBannerLoad(const std::string& unitId, BannerUnit& banner);
    void Close(bool watchedToEnd);
    void RefreshBanner(const std::string& unitId);
    Screen CurrentScreen() const;

    LocalMediationScript script_;
    std::shared_ptr<ITestAdPresenter> presenter_;
    std::function<Screen()> screen_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializePending_ = false;
    bool consent_ = false;
    // Until the setters are called, both privacy flags sit on the restrictive side: no consent,
    // and do not sell.
    bool doNotSell_ = true;
    // The kind is part of the key, so the same unit id used for two kinds has two independent load
    // states.
    std::map<std::pair<MediationAdKind, std::string>, Unit> units_;
    std::map<std::string, BannerUnit> banners_;
    // One optional value means there is room for a single full-screen ad at a time.
    std::optional<Showing> showing_;
    std::vector<std::string> shownPlacements_;
};

}  // namespace platform
