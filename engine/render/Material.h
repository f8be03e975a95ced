#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Handle.h"

namespace engine::render {

// A lit surface. Objects share a material through its handle, so changing it (a car's
// paint) changes every object that uses it; copy it into a new material for a private one.
struct Material {
    std::string name{};
    Color color = Color::White();
    // 0 = matte plastic, 1 = polished metal (stronger, tighter highlight, darker diffuse).
    float metallic = 0.0f;
    float smoothness = 0.5f;
    // Alpha blended, drawn after the opaque objects, far to near, without depth writes.
    bool transparent = false;
    // Lit by the light; an unlit material shows its colour as is (markers, effects).
    bool lit = true;
    TextureHandle texture{};  // null: plain colour
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
};

}  // namespace engine::render
