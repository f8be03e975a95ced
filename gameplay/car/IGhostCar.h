#pragma once

#include "engine/math/Color.h"

namespace gameplay::car {

// What the ghost phase changes on a car: the physics layer of everything that collides and
// the body colour.
class IGhostCar {
public:
    virtual ~IGhostCar() = default;
    virtual int Layer() const = 0;
    virtual void SetLayer(int layer) = 0;
    virtual engine::Color BodyColor() const = 0;
    virtual void SetBodyColor(const engine::Color& color) = 0;
};

}  // namespace gameplay::car
