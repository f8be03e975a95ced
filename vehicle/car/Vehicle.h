#pragma once

#include <span>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "vehicle/car/IEngine.h"
#include "vehicle/car/IWheel.h"
#include "vehicle/car/VehicleInput.h"
#include "vehicle/car/VelocityData.h"

namespace vehicle {

// Base of every car. The owner writes Input and calls UpdateView every frame, and calls
// UpdatePhysic once per fixed step.
class Vehicle {
public:
    virtual ~Vehicle() = default;

    VehicleInput Input;
    void SetInput(const VehicleInput& input) { Input = input; }

    virtual const IEngine& Engine() const = 0;
    virtual const ITransmission& Transmission() const = 0;
    virtual const VelocityData& Velocity() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual float MaxTurnAngle() const = 0;
    virtual std::span<IWheel* const> Wheels() const = 0;
    virtual void Warp(const engine::Vec3& position, bool resetSpeed) = 0;
    virtual void Warp(const engine::Vec3& position, const engine::Quat& rotation, bool resetSpeed) = 0;
    virtual void UpdatePhysic(float deltaTime) = 0;
    virtual void UpdateView(float deltaTime) = 0;
};

}  // namespace vehicle
