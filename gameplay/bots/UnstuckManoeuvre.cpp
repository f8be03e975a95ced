/*
 * Two timers drive the manoeuvre: Update adds up the blocked time while the bot is far and slow,
 * then counts the length of the reverse until it ends. Both live between calls, so Update has to
 * run once per frame with that frame's time.
 */
#include "gameplay/bots/UnstuckManoeuvre.h"

namespace gameplay::bots {

UnstuckManoeuvre::Output UnstuckManoeuvre::Update(float distanceToTarget, float speed, float deltaTime,
                                                  const BotLogicConfig& config, const steering::InputLimits& limits,
                                                  core::utilities::RandomSource& random) {
    const bool far = distanceToTarget > config.UnstuckingDistance;
    // The setting squared, kept from the original tuning: 1 m/s with the default.
    const bool slow = speed < config.UnstuckingSpeed * config.UnstuckingSpeed;
    // The blocked time must be unbroken: one frame near, fast or already reversing resets it.
    if (far && slow && !unstucking_) {
        blockedTime_ += deltaTime;
        if (blockedTime_ > config.TimeToStartUnstucking) {
            unstucking_ = true;
            unstuckingAngle_ = random.Range(limits.MinSteer, limits.MaxSteer);
        }
    } else {
        blockedTime_ = 0.0f;
    }
    if (!unstucking_) return {};

    const Output output{true, limits.MinGas, unstuckingAngle_};
    // The frame that starts the reverse already counts towards its length.
    unstuckingTime_ += deltaTime;
    if (unstuckingTime_ > config.UnstuckingTime) {
        unstuckingTime_ = 0.0f;
        blockedTime_ = 0.0f;
        unstucking_ = false;
    }
    return output;
}

}  // namespace gameplay::bots
