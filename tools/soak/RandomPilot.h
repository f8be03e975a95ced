#pragma once

#include <cstdint>
#include <random>

#include "tools/soak/SoakPilot.h"

namespace tools::soak {

// Random but plausible play: controls held for a while then changed, mostly forward,
// with the odd handbrake, jump, boost, pause and resume, and presses of visible buttons.
class RandomPilot final : public SoakPilot {
public:
    explicit RandomPilot(std::uint64_t seed) : random_(seed) {}
    PilotControls Decide(const PilotView& view, double deltaSeconds) override;

private:
    void PickControls();
    bool Chance(double perSecond, double deltaSeconds);
    float Uniform(float low, float high);

    std::mt19937_64 random_;
    PilotControls held_{};
    double holdSecondsLeft_ = 0.0;
    double pauseSecondsLeft_ = 0.0;  // > 0 while paused by this pilot
    int pauseFramesHeld_ = 0;
};

}  // namespace tools::soak
