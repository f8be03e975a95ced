#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vec3.h"

namespace vehicle {

// Breakdown of the body velocity along the car's axes, refreshed once per step.
struct VelocityData {
    static constexpr float Tolerance = 0.01f;

    engine::Vec3 Raw;
    float Total = 0.0f;
    float Forward = 0.0f;  // m/s along the car's forward axis, signed
    float Side = 0.0f;     // m/s along the car's right axis, signed
    float Max = 50.0f;     // AccelerationConfig.MaxSpeed
    float Min = -10.0f;
    float Normalized = 0.0f;
    float NormalizedForward = 0.0f;
    float NormalizedSide = 0.0f;
    float SideRatio = 0.0f;  // 0..1, share of sideways motion

    void Calculate(const engine::Vec3& velocity, const engine::Vec3& forward, const engine::Vec3& right) {
        Raw = velocity;
        Forward = engine::Dot(velocity, forward);
        Side = engine::Dot(velocity, right);
        Total = velocity.Length();
        // A zero limit is refused at load; a record set in code with one reads as 0 here.
        const float inverseMax = Max != 0.0f ? 1.0f / std::fabs(Max) : 0.0f;
        Normalized = std::fabs(Total) * inverseMax;
        NormalizedForward = std::fabs(Forward) * inverseMax;
        NormalizedSide = std::fabs(Side) * inverseMax;
        const float sum = std::fabs(Forward) + std::fabs(Side);
        SideRatio = sum < Tolerance ? 0.0f : std::min(std::fabs(Side) / sum, 1.0f);
    }
};

}  // namespace vehicle
