/*
 * Reports whether a rewarded ad earned its reward: ShowRewarded stores the callback and clears the
 * flag, the SDK's reward signal sets the flag, and OnHidden queues the callback with it.
 */
#include "services/kalden/RewardedUnit.h"

namespace kalden {

void RewardedUnit::ShowRewarded(std::function<void(bool)> rewardReceived, std::function<void()> failed,
                                const std::string& placement) {
    isRewardEarned_ = false;
    rewardReceivedCallback_ = std::move(rewardReceived);
    Show(nullptr, std::move(failed), placement);
}

void RewardedUnit::InitializeInternal() {
    FullScreenAdUnit::InitializeInternal();
    subscriptions_.Add(sdk_.RewardReceived.Connect([this](const std::string& id, const platform::MediationAdInfo&) {
        if (IsMine(id)) isRewardEarned_ = true;
    }));
}

void RewardedUnit::OnHidden() {
    // Copied, because the member is cleared below for the next ad.
    const bool earned = isRewardEarned_;
    Enqueue([this, earned] {
        // Moved out before the call, so a callback that starts another rewarded ad does not lose
        // the new one.
        std::function<void(bool)> callback = std::move(rewardReceivedCallback_);
        rewardReceivedCallback_ = nullptr;
        if (callback) callback(earned);
    });
    isRewardEarned_ = false;
    Load();
    OnShown();
}

}  // namespace kalden
