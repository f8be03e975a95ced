#pragma once

#include "vehicle/util/ValueCurve.h"

namespace vehicle {

struct RaycastWheelConfig {
    float ForcePoint = 0.05f;  // fraction of the spring length below the mount where forces act
    bool IsSteering = false;
    float Radius = 0.33f;      // m
    float BrakeFactor = 0.2f;  // lateral-grip multiplier of a handbraked wheel
    // Lateral grip (g multiple) over the slip ratio |side / forward|.
    util::ValueCurve LateralFriction = DefaultLateralFriction();
    float SpringRestLength = 0.76f;  // m
    float SpringDamper = 75.0f;      // N·s/m; scale with the car's mass
    float SpringMultiplier = 1.0f;
    float SlopeAngle = 50.0f;  // degrees of tilt below which the spring pushes against gravity

    static util::ValueCurve DefaultLateralFriction() {
        return util::ValueCurve::FromCurve(util::AnimationCurve(
            {util::Keyframe{0.0f, 0.0f}, util::Keyframe{0.05f, 3.0f}, util::Keyframe{1.0f, 3.0f}}));
    }
};

}  // namespace vehicle
