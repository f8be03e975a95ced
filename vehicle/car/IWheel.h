#pragma once

#include "engine/math/Vec3.h"

namespace vehicle {

class IWheel {
public:
    virtual ~IWheel() = default;
    virtual float SteeringAngle() const = 0;  // degrees
    virtual float Rpm() const = 0;
    virtual float Radius() const = 0;
    virtual void SetRadius(float radius) = 0;
    virtual bool IsGrounded() const = 0;
    virtual float RestLength() const = 0;
    virtual void SetRestLength(float length) = 0;
    virtual float CurrentSpringLength() const = 0;
    // The mount point lowered by `springLength` along the car's up axis, car frame.
    virtual engine::Vec3 GetWheelLocalPosition(float springLength) const = 0;
};

}  // namespace vehicle
