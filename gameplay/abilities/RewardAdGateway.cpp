/*
 * Passes the abilities' ad calls on to the static RewardAd service, handing over the callbacks by
 * move and keeping no state.
 */
#include "gameplay/abilities/RewardAdGateway.h"

#include "services/ads/RewardAd.h"

namespace gameplay::abilities {

bool RewardAdGateway::IsReady() const { return services::ads::RewardAd::IsReady(); }

void RewardAdGateway::Show(const std::string& placement, std::function<void()> reward, std::function<void()> close) {
    services::ads::RewardAd::Show(placement, std::move(reward), std::move(close), false);
}

}  // namespace gameplay::abilities
