#pragma once

#include "vehicle/util/ValueCurve.h"

namespace vehicle {

struct HandlingConfig {
    // Steering-angle limit in degrees over the speed's position between the two speeds.
    util::ValueCurve MaxSteerAngle = util::ValueCurve::EaseInOut(35.0f, 10.0f);
    float MinAngleSpeed = 0.0f;          // m/s
    float MaxAngleSpeed = 27.777779f;    // m/s (100 km/h)
    float SteeringGravity = 30.0f;       // return-to-centre, input units per second
    float SteeringSensitivity = 30.0f;   // input units per second while held
    float AirRotationVelocity = 0.0f;    // rad/s added per airborne step
    // Yaw-rate change per grounded step (rad/s) over Velocity.NormalizedSide.
    util::ValueCurve SlipRotationVelocity = util::ValueCurve::Linear(0.0f, 0.0f);
};

struct TractionConfig {
    // Lateral-grip multiplier over the excess of drive acceleration past the tyres' limit.
    util::ValueCurve ForwardSlip = util::ValueCurve::Constant(1.0f);
    float TractionCoefficient = 1.0f;  // g
};

struct DragConfig {
    util::ValueCurve LinearDrag = util::ValueCurve::EaseInOut(0.0f, 0.05f);  // 1/s over Normalized
    util::ValueCurve WheelDrag = DefaultWheelDrag();                         // 1/s over Total in m/s
    util::ValueCurve AngularDrag = util::ValueCurve::EaseInOut(1.0f, 0.33f); // 1/s over Normalized

    static util::ValueCurve DefaultWheelDrag() {
        return util::ValueCurve::FromCurve(util::AnimationCurve(
            {util::Keyframe{0.0f, 1.0f}, util::Keyframe{0.5f, 0.1f}, util::Keyframe{1.0f, 0.05f}}));
    }
};

}  // namespace vehicle
