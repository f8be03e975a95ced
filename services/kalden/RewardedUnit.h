#pragma once

#include <functional>

#include "services/kalden/FullScreenAdUnit.h"

namespace kalden {

// The rewarded unit: its result is whether the reward was earned when the ad was hidden.
class RewardedUnit final : public FullScreenAdUnit {
public:
    RewardedUnit(const UnitId& ids, platform::IMediationSdk& sdk, AdUnitServices services)
        : FullScreenAdUnit(AdType::Rewarded, platform::MediationAdKind::Rewarded, ids, sdk, std::move(services), true) {}

    // `rewardReceived` hears the earned flag in the frame update after the hidden signal.
    void ShowRewarded(std::function<void(bool)> rewardReceived, std::function<void()> failed,
                      const std::string& placement);

protected:
    void InitializeInternal() override;
    void OnHidden() override;

private:
    std::function<void(bool)> rewardReceivedCallback_;
    bool isRewardEarned_ = false;
};

}  // namespace kalden
