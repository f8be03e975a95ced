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

// The background and the air, shown at the quality levels that draw them.
struct SkySettings {
    Color zenith{0.28f, 0.5f, 0.86f, 1.0f};
    Color horizon{0.8f, 0.87f, 0.95f, 1.0f};
    // Below the horizon (seen past an arena's edge).
    Color ground{0.5f, 0.56f, 0.62f, 1.0f};
    // Ambient light from the sky above and the ground below (hemisphere).
    Color skyAmbient{0.52f, 0.6f, 0.75f, 1.0f};
    Color groundAmbient{0.32f, 0.3f, 0.28f, 1.0f};
    // Fog toward the horizon colour between these distances, metres, up to fogMax.
    float fogStart = 45.0f;
    float fogEnd = 220.0f;
    float fogMax = 0.85f;
};

}  // namespace engine::render
