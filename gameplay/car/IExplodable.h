#pragma once

#include "engine/math/Vec3.h"

namespace gameplay::car {

// Something a blast breaks and throws: tiles, fragments, panels.
class IExplodable {
public:
    virtual ~IExplodable() = default;
    // Breaks it and applies the impulse.
    virtual void Explode(const engine::Vec3& force) = 0;
    // Breaks it and applies both impulses.
    virtual void Explode(const engine::Vec3& force, const engine::Vec3& torque) = 0;
    // Breaks it and applies an explosion force of that strength centred at the position,
    // falling off to nothing at the radius.
    virtual void Explode(float explosionForce, const engine::Vec3& explosionPosition, float explosionRadius) = 0;
};

}  // namespace gameplay::car
