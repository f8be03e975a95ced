#pragma once

#include <functional>
#include <string>

#include "platform/IMediationSdk.h"

namespace platform {

// Draws the local network's test ads: a full-screen ad with its countdown and close button,
// and the banner strip. Pure display: the network decides when an ad ends.
class ITestAdPresenter {
public:
    virtual ~ITestAdPresenter() = default;
    // `onClosePressed` runs when the player presses the close button.
    virtual void Present(MediationAdKind kind, const std::string& placement, std::function<void()> onClosePressed) = 0;
    // Seconds left of the countdown (0 once it has run out).
    virtual void SetCountdown(float secondsLeft) = 0;
    virtual void Dismiss() = 0;
    // Pixels, origin lower-left.
    virtual void SetBanner(bool visible, const MediationBannerLayout& rect) = 0;
};

}  // namespace platform
