#pragma once

#include <functional>

#include "services/ads/AdDelayConfig.h"

namespace services::ads {

// One ad kind's pacing: the next-ad point in real seconds since start or in matches played.
class AdDelayCounter {
public:
    // `realTime`: seconds since the application started, unaffected by the time scale.
    // `tutorialActive`: matches started in the tutorial do not count.
    AdDelayCounter(const AdDelayConfig& config, std::function<double()> realTime,
                   std::function<bool()> tutorialActive);

    // Left until the next ad, clamped to [0, largest float].
    float Cooldown() const;
    bool IsReady() const { return Cooldown() <= 0.0f; }
    void AdShown();
    void GamePlayed();

    int GamesPlayed() const { return gamesPlayed_; }
    AdIntervalType CurrentType() const { return currentType_; }

private:
    float delay_;
    AdIntervalType normalType_;
    int gamesPlayed_ = 0;
    AdIntervalType currentType_;
    double nextAdValue_;
    std::function<double()> realTime_;
    std::function<bool()> tutorialActive_;
};

}  // namespace services::ads
