#pragma once

#include "platform/IInterstitialAd.h"

namespace platform {

// Stand-in until the ad services land: no interstitial is ever ready, so every scene switch
// goes on without one.
class NeverReadyInterstitialAd final : public IInterstitialAd {
public:
    bool IsReady() const override { return false; }
    void Show(std::string_view placement, std::function<void()> onClosed) override;
};

}  // namespace platform
