#pragma once

#include <functional>
#include <string_view>

namespace platform {

// A rewarded ad: shown on request; the close callback runs first, then the reward callback
// when the ad paid out.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual bool IsReady() const = 0;
    virtual void Show(std::string_view placement, const std::function<void()>& onReward,
                      const std::function<void()>& onClose, bool ignoreCooldown) = 0;
};

}  // namespace platform
