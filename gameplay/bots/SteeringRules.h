#pragma once

#include "engine/math/Vec3.h"
#include "gameplay/bots/BotLogicConfig.h"

namespace gameplay::bots {

// The arithmetic both bot steering controllers share, free of the car and the input
// model so each rule can be checked alone. Angles in degrees, speeds in m/s.
namespace steering {

// Output limits of the steering (the input controller's bounds).
struct InputLimits {
    float MinGas = -1.0f;
    float MaxGas = 1.0f;
    float MinSteer = -1.0f;
    float MaxSteer = 1.0f;
};

// Where a goal lies from the car.
struct Heading {
    float Distance = 0.0f;      // 3D, metres
    float Angle = 0.0f;         // signed, from the flat forward to the flat goal direction
    float ForwardDot = 0.0f;    // flat forward · flat goal direction, -1..1 (0 on top of it)
};

// The vector with its vertical part dropped, normalised; zero when shorter than 1e-5.
engine::Vec3 Flat(const engine::Vec3& v);
Heading HeadingTo(const engine::Vec3& carPosition, const engine::Vec3& carForward, const engine::Vec3& carUp,
                  const engine::Vec3& goal);

// +1 or -1. The line bot reverses as soon as the goal is behind (dot below 0), the path
// bot only past `rearThreshold` (-0.5: more than 120 degrees off).
float LineMoveDirection(const Heading& heading);
float PathMoveDirection(const Heading& heading, float rearThreshold = -0.5f);

// moveDirection × clamp(angle / maxTurnAngle); 0 when the turn limit is 0 or less, so a
// car that cannot steer never yields NaN.
float Steer(const Heading& heading, float moveDirection, float maxTurnAngle, const InputLimits& limits);

// The braking rule past the look-ahead: moveDirection × clamp((r − s) / r) with
// r = distance / stopDuration and s the speed term. A stop duration or r of 0 or less
// takes the formula's limit: full braking (moveDirection × MinGas) while moving, 0 at rest.
float BrakeInput(float distance, float speedTerm, float speed, float stopDuration, float moveDirection,
                 const InputLimits& limits);

// Line bot throttle before the turn slow-down: full moveDirection (unlimited by MaxGas)
// while the goal is beyond √speed × stopDuration, else the braking rule with √speed.
float LineThrottle(float distance, float speed, float stopDuration, float moveDirection, const InputLimits& limits);

// Eases a throttle (or braking) towards 0 in a hard turn at speed, never past it.
float TurnSlowDown(float acceleration, float steerInput, float normalizedSpeed, const BotLogicConfig& config);

// Path bot throttle on its last corner, slow-down included: beyond speed × stopDuration
// clamp(slowDown(moveDirection)), else slowDown(braking rule with the speed itself).
float PathLastCornerThrottle(float distance, float speed, float normalizedSpeed, float steerInput,
                             float stopDuration, float moveDirection, const BotLogicConfig& config,
                             const InputLimits& limits);

}  // namespace steering
}  // namespace gameplay::bots
