#pragma once

#include "vehicle/util/ValueCurve.h"

namespace vehicle {

struct AccelerationConfig {
    float MinSpeed = -10.0f;  // m/s, reverse limit (negative)
    float MaxSpeed = 50.0f;   // m/s, never 0
    // Drive acceleration in m/s² over the speed's fraction of its limit.
    util::ValueCurve Acceleration = DefaultCurve();

    static util::ValueCurve DefaultCurve() {
        using util::Keyframe;
        constexpr float w = 0.33f;
        return util::ValueCurve::FromCurve(util::AnimationCurve({
            Keyframe{0.0f, 4.0f, 0.0f, 0.0f, w, w},
            Keyframe{0.2f, 20.0f, 0.0f, 0.0f, w, w},
            Keyframe{0.25f, 6.0f, -53.33f, -53.33f, w, w},
            Keyframe{0.35f, 4.0f, 0.0f, 0.0f, w, w},
            Keyframe{1.0f, 16.32f, 0.0f, 0.0f, w, w},
        }));
    }
};

struct BrakeConfig {
    util::ValueCurve BrakingAcceleration = util::ValueCurve::EaseInOut(20.0f, 10.0f);  // m/s²
    // Extra body damping (1/s) while the handbrake is held on the ground, over Normalized.
    util::ValueCurve HandbrakeDrag = util::ValueCurve::EaseInOut(0.5f, 0.0f);
};

}  // namespace vehicle
