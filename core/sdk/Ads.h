#pragma once

#include <functional>
#include <string_view>

namespace core::sdk {

// Inert: the game's real ads go through its own ad wrappers. Callbacks run at once.
class Ads {
public:
    void Initialize() { initialized_ = true; }
    bool IsInitialized() const { return initialized_; }
    void MarkInitialized() { initialized_ = true; }

    bool IsInterstitialReady() const { return false; }
    bool IsRewardedReady() const { return false; }
    void InvokeInterstitial(std::string_view /*placement*/, const std::function<void()>& onClose) {
        if (onClose) onClose();
    }
    // Never rewards: the close callback hears false.
    void InvokeRewarded(const std::function<void()>& /*onSuccess*/, const std::function<void(bool)>& onClose,
                        const std::function<void()>& /*onNotReady*/) {
        if (onClose) onClose(false);
    }

private:
    bool initialized_ = false;
};

}  // namespace core::sdk
