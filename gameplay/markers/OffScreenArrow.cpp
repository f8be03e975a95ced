/*
 * Holds the geometry of an off-screen arrow: moving a target out from behind the camera, placing
 * the arrow for its projected point, and building the corners to draw. The functions keep no
 * state, and each one's result feeds the next in that order.
 */
#include "gameplay/markers/OffScreenArrow.h"

#include <cmath>

namespace gameplay::markers {
namespace {

engine::Vec2 NormalizedOrZero(engine::Vec2 v) {
    const float length = v.Length();
    return length > 0.00001f ? v / length : engine::Vec2{0.0f, 0.0f};
}

}  // namespace

std::optional<ArrowPlacement> PlaceArrow(engine::Vec2 point, float screenWidth, float screenHeight) {
    // On a 1920 x 1080 screen the side is 108 and the border's half extents are 744 and 324. A
    // target at (2960, 540) has direction (1, 0), meets the border at (1704, 540) and gets an
    // arrow centred at (1812, 540).
    const float size = screenHeight / 10.0f;
    const float cx = screenWidth / 2.0f;
    const float cy = screenHeight / 2.0f;
    const float ex = cx - 2.0f * size;
    const float ey = cy - 2.0f * size;
    const engine::Vec2 d = NormalizedOrZero(point - engine::Vec2{cx, cy});
    // A point at the centre has no direction to point in.
    const float k = std::pow(std::pow(std::fabs(d.x), 4.0f) + std::pow(std::fabs(d.y), 4.0f), 0.25f);
    if (!(k > 0.0f)) return std::nullopt;
    // Dividing by the fourth-power norm k puts the point on a rounded square: along the diagonal d
    // is about 0.71 on both axes and k about 0.84, so the border lies at 0.84 of each half extent,
    // where an ellipse would have 0.71.
    const engine::Vec2 border{cx + ex * d.x / k, cy + ey * d.y / k};
    const engine::Vec2 w = point - border;
    if (w.SqrLength() <= 0.001f) return std::nullopt;
    const engine::Vec2 n = NormalizedOrZero(w);
    return ArrowPlacement{border + n * size, n, size};
}

std::array<engine::Vec2, 4> ArrowCorners(const ArrowPlacement& arrow) {
    // The picture's x runs along (n.y, -n.x) and its y (downwards) along -n, so its top
    // edge faces the target.
    const engine::Vec2 n = arrow.direction;
    const engine::Vec2 across{n.y, -n.x};
    const engine::Vec2 down{-n.x, -n.y};
    const float half = arrow.size / 2.0f;
    const auto corner = [&](float x, float y) { return arrow.centre + across * x + down * y; };
    return {corner(-half, -half), corner(half, -half), corner(half, half), corner(-half, half)};
}

engine::Vec3 InFrontOfCamera(engine::Vec3 point, engine::Vec3 cameraPosition, engine::Vec3 cameraForward) {
    const float depth = engine::Dot(point - cameraPosition, cameraForward);
    if (depth > 0.0f) return point;
    if (depth == 0.0f) return point + cameraForward * 0.00001f;
    // Needs a unit forward vector. A depth of -10 moves the point 11 forward, to a depth of +1.
    return point - cameraForward * (1.1f * depth);
}

}  // namespace gameplay::markers
