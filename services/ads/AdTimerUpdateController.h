#pragma once

#include "engine/di/LifecycleInterfaces.h"
#include "services/ads/RewardAd.h"

namespace services::ads {

// Ticks the rewarded cooldown every frame, so AdButtons refresh when it changes.
class AdTimerUpdateController : public engine::di::ITickable {
public:
    void Tick() override { RewardAd::Tick(); }
};

}  // namespace services::ads
