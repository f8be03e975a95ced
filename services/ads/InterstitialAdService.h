#pragma once

#include "platform/IInterstitialAd.h"
#include "services/ads/InterstitialAd.h"

namespace services::ads {

// The game's paced interstitial behind the scene switch's ad interface.
class InterstitialAdService final : public platform::IInterstitialAd {
public:
    bool IsReady() const override { return InterstitialAd::IsReady(); }
    void Show(std::string_view placement, std::function<void()> onClosed) override {
        InterstitialAd::Show(std::string(placement), std::move(onClosed));
    }
};

}  // namespace services::ads
