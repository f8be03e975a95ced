#pragma once

#include <string>

#include "engine/math/Vec3.h"

namespace vehicle {

struct VehicleConstants {
    // Radius of the wheel meshes as modelled; wheel scale = radius / this × 2.
    static constexpr float WheelModelRadius = 0.5f;
};

// A swappable look: a hub and a visual match when their type tags are equal.
struct Visual {
    std::string Type;
    std::string Mesh;
    std::string Material;
};

struct WheelVisual : Visual {
    float Radius = 0.5f;  // m; a stored 0 reads as 0.5
    engine::Vec3 Scale() const {
        const float r = Radius * 2.0f / VehicleConstants::WheelModelRadius;
        return {r, r, r};
    }
};

}  // namespace vehicle
