#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/TextLayout.h"

namespace engine::render {

// Text drawn at a world point's screen position, on top of the 3D scene and under the
// overlay; hidden while the point is behind the camera.
struct WorldLabel {
    std::string text{};
    Vec3 position{};
    Color color = Color::White();
    int pixelSize = 24;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    // Pixels added after projection (x right, y down), e.g. to lift a name above a car.
    Vec2 screenOffset{0, 0};
    bool visible = true;
};

}  // namespace engine::render
