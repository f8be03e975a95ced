#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine::render {

enum class ShadowQuality { None, HardOnly, All };

// The one directional light (the sun).
struct DirectionalLight {
    // Direction the light travels (from the sun toward the ground).
    Vec3 direction = Vec3{0.3f, -1.0f, 0.45f}.Normalized();
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient = Color{0.35f, 0.38f, 0.45f, 1.0f};
    // Half the side of the square area around the camera's focus that casts shadows, metres.
    float shadowDistance = 40.0f;
};

}  // namespace engine::render
