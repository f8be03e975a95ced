#pragma once

namespace gameplay::abilities {

// The car's nitro look and sound, played while the car boosts.
class INitroEffect {
public:
    virtual ~INitroEffect() = default;
    virtual void StartPlaying(bool force) = 0;
    virtual void StopPlaying(bool force) = 0;
};

}  // namespace gameplay::abilities
