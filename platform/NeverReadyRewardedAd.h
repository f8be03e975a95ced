#pragma once

#include "platform/IRewardedAd.h"

namespace platform {

// The desktop stand-in until an ad network exists: never ready; a show closes at once
// without a reward.
class NeverReadyRewardedAd final : public IRewardedAd {
public:
    bool IsReady() const override { return false; }
    void Show(std::string_view /*placement*/, const std::function<void()>& /*onReward*/,
              const std::function<void()>& onClose, bool /*ignoreCooldown*/) override {
        if (onClose) onClose();
    }
};

}  // namespace platform
