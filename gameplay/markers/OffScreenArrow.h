#pragma once

#include <array>
#include <optional>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace gameplay::markers {

// Where an off-screen arrow goes: its centre and the unit direction it points in, in
// interface pixels (origin top-left, y down), and its side.
struct ArrowPlacement {
    engine::Vec2 centre;
    engine::Vec2 direction;
    float size = 0.0f;
};

// The arrow for a target that projects to `point` (interface pixels) on a screen of that
// size: on a rounded-square border two arrow sides inside the edges, on the line from the
// screen centre toward the point, pointing at it. None for a point at the centre or on
// the border itself.
std::optional<ArrowPlacement> PlaceArrow(engine::Vec2 point, float screenWidth, float screenHeight);

// The arrow's corners, top-left, top-right, bottom-right, bottom-left of its picture (the
// picture points up, toward its top edge).
std::array<engine::Vec2, 4> ArrowCorners(const ArrowPlacement& arrow);

// A point behind the camera brought in front of it (to a tenth of its depth), so that it
// projects to its own side of the screen instead of the mirrored one.
engine::Vec3 InFrontOfCamera(engine::Vec3 point, engine::Vec3 cameraPosition, engine::Vec3 cameraForward);

}  // namespace gameplay::markers
