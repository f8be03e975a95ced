#pragma once

#include <array>
#include <string>

#include "engine/events/Event.h"

namespace platform {

enum class MediationAdKind { Interstitial, Rewarded, AppOpen };

// What the network tells about one ad.
struct MediationAdInfo {
    double revenue = 0.0;
    std::string networkName;
    std::string placement;
    std::string adUnitIdentifier;
    std::string networkPlacement;
    std::string revenuePrecision;
    std::string adFormat;
    std::string creativeId;
};

struct MediationErrorInfo {
    std::string message;
    std::string mediatedNetworkErrorMessage;
    std::string codeName;
};

struct MediationBannerLayout {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The ad-mediation SDK as the provider drives it. Its callbacks are raised on the main
// thread, in the order a real network raises them: reward-received before hidden, a reload
// is the caller's business after hidden or a display failure, revenue when an impression is
// paid. Unit ids are the account's; placements arrive as the caller built them.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    engine::Event<> SdkInitialized;
    engine::Event<MediationAdKind, const std::string&, const MediationAdInfo&> AdLoaded;
    engine::Event<MediationAdKind, const std::string&, const MediationErrorInfo&> AdLoadFailed;
    engine::Event<MediationAdKind, const std::string&, const MediationAdInfo&> AdDisplayed;
    engine::Event<MediationAdKind, const std::string&, const MediationAdInfo&> AdClicked;
    engine::Event<MediationAdKind, const std::string&, const MediationAdInfo&> AdHidden;
    engine::Event<MediationAdKind, const std::string&, const MediationErrorInfo&, const MediationAdInfo&>
        AdDisplayFailed;
    engine::Event<const std::string&, const MediationAdInfo&> RewardReceived;
    engine::Event<MediationAdKind, const std::string&, const MediationAdInfo&> AdRevenuePaid;

    engine::Event<const std::string&, const MediationAdInfo&> BannerLoaded;
    engine::Event<const std::string&, const MediationErrorInfo&> BannerLoadFailed;
    engine::Event<const std::string&, const MediationAdInfo&> BannerClicked;
    engine::Event<const std::string&, const MediationAdInfo&> BannerRevenuePaid;

    // Start-up. The key is the account's; the stand-in needs none.
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    // Full-screen kinds.
    virtual void Load(MediationAdKind kind, const std::string& unitId) = 0;
    virtual bool IsReady(MediationAdKind kind, const std::string& unitId) const = 0;
    virtual void Show(MediationAdKind kind, const std::string& unitId, const std::string& placement) = 0;

    // Banner.
    virtual void CreateBanner(const std::string& unitId, int positionCode) = 0;
    virtual void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerWidth(const std::string& unitId, float dp) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, const std::array<float, 4>& rgba) = 0;
    virtual void StopBannerAutoRefresh(const std::string& unitId) = 0;
    virtual void LoadBanner(const std::string& unitId) = 0;
    virtual void SetBannerPlacement(const std::string& unitId, const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void UpdateBannerPosition(const std::string& unitId, int positionCode) = 0;
    // Pixels, origin top-left as the network reports it.
    virtual MediationBannerLayout GetBannerLayout(const std::string& unitId) const = 0;
    virtual float GetAdaptiveBannerHeight(float widthDp) const = 0;
    virtual float GetScreenDensity() const = 0;
};

}  // namespace platform
