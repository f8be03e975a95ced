/*
 * Stores the next ad's threshold on one of two scales, seconds or matches, and measures the
 * cooldown as the distance to it.
 */
#include "services/ads/AdDelayCounter.h"

#include <algorithm>
#include <limits>

namespace services::ads {

AdDelayCounter::AdDelayCounter(const AdDelayConfig& config, std::function<double()> realTime,
                               std::function<bool()> tutorialActive)
    : delay_(config.Delay),
      normalType_(config.DelayType),
      currentType_(config.InitialDelayType),
      nextAdValue_(config.InitialDelay),
      realTime_(realTime ? std::move(realTime) : [] { return 0.0; }),
      tutorialActive_(std::move(tutorialActive)) {}

float AdDelayCounter::Cooldown() const {
    const double now = currentType_ == AdIntervalType::Time ? realTime_() : static_cast<double>(gamesPlayed_);
    // With an initial delay of 30 seconds, 12 seconds in leaves 18; past 30 the clamp gives 0.
    const double left = nextAdValue_ - now;
    return static_cast<float>(std::clamp(left, 0.0, static_cast<double>(std::numeric_limits<float>::max())));
}

void AdDelayCounter::AdShown() {
    // The type switches before `now` is read, so the new threshold uses the later ads' scale: 5
    // matches played plus a delay of 3 gives 8.
    currentType_ = normalType_;
    const double now = currentType_ == AdIntervalType::Time ? realTime_() : static_cast<double>(gamesPlayed_);
    nextAdValue_ = now + delay_;
}

void AdDelayCounter::GamePlayed() {
    if (tutorialActive_ && tutorialActive_()) return;
    ++gamesPlayed_;
}

}  // namespace services::ads
