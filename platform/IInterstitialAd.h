#pragma once

#include <functional>
#include <string_view>

namespace platform {

// A full-screen ad between scenes. Show does nothing (and calls nothing) unless IsReady;
// otherwise `onClosed` runs once, on the main thread, when the ad is gone.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;

    virtual bool IsReady() const = 0;
    virtual void Show(std::string_view placement, std::function<void()> onClosed) = 0;
};

}  // namespace platform
