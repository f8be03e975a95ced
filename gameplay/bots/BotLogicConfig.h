#pragma once

#include <string>
#include <vector>

#include "gameplay/bots/BotLogicType.h"

namespace gameplay::bots {

// How a mode's bots drive; one per mode configuration.
struct BotLogicConfig {
    gameplay::bots::BotLogicType BotLogicType = gameplay::bots::BotLogicType::Pathfinding;
    // Asset id of the health of bot cars without their own; empty: the health defaults.
    std::string HealthConfigId;
    // Upper throttle limit of the steering, -1..1.
    float MaxAccelerationInput = 1.0f;
    // Throttle eased per unit of steer at full relative speed; 0: turns never ease it.
    float TurnSlowDownMultiplier = 0.0f;
    // Relative speed (fraction of top speed) from which turns ease the throttle.
    float SlowDownVelocityThreshold = 0.25f;
    // Braking look-ahead, seconds; 0 brakes only at the goal.
    float StopDuration = 0.75f;
    // Arrival distance for corners and targets, metres.
    float DistanceTolerance = 2.0f;
    float TimeToStartUnstucking = 2.0f;  // seconds standing before the manoeuvre
    float UnstuckingTime = 1.0f;         // seconds of reversing
    // A bot nearer its goal than this is never stuck, metres.
    float UnstuckingDistance = 3.0f;
    // Its square is the speed (m/s) below which a bot counts as standing.
    float UnstuckingSpeed = 1.0f;
    // Push a bot gives the player's car on a head-on contact.
    float BotKnockbackForce = 1000.0f;

    // Every problem found, each naming the field and its range; empty when the data fit.
    std::vector<std::string> Validate() const;
};

}  // namespace gameplay::bots
