#pragma once

#include "gameplay/abilities/IRewardedAds.h"

namespace gameplay::abilities {

// The game's rewarded-ad wrapper, its cooldown respected.
class RewardAdGateway final : public IRewardedAds {
public:
    bool IsReady() const override;
    void Show(const std::string& placement, std::function<void()> reward, std::function<void()> close) override;
};

}  // namespace gameplay::abilities
