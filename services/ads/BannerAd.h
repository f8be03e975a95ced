#pragma once

#include <memory>

#include "engine/events/Event.h"
#include "services/ads/AdState.h"
#include "services/ads/AdsWrapperContext.h"

namespace services::ads {

// Screen pixels; x and y from the network's layout of the banner, the size 320x50 dp.
struct BannerRectangle {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The game's banner over the layer: a five-state machine the banner frames and the safe area
// read (State, BannerSize, UpdatedBanner, StateUpdated). While the banner is disabled
// remotely or ads are disabled, Show, ShowTop and ShowBottom hide the layer's banner instead.
class BannerAd {
public:
    static constexpr int kBottomCentre = 7;
    static constexpr int kTopCentre = 1;
    static constexpr float kWidthDp = 320.0f;
    static constexpr float kHeightDp = 50.0f;

    inline static engine::Event<> UpdatedBanner;
    inline static engine::Event<> BannerShown;
    inline static engine::Event<> BannerHidden;
    // Raised on every assignment of State, also when it does not change.
    inline static engine::Event<AdState> StateUpdated;

    static void Bind(std::shared_ptr<const AdsWrapperContext> context);
    static void Reset();

    // The enabled flag from the remote boolean "ads_banner_enabled".
    static void InitializeRemoteConfigData();
    static bool IsEnabled();

    static void ShowBottom();
    static void ShowTop();
    static void Show();
    static void Hide();
    static void Destroy();

    static AdState State();
    static const BannerRectangle& BannerSize();

private:
    static void SetState(AdState state);
    static void UpdateBannerSize();
    static bool MayShow();
};

}  // namespace services::ads
