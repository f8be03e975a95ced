/*
 * Turns the camera's pose and lens settings into matrices, maps points between world and pixels,
 * and tests boxes against the view frustum. WorldToScreenPoint goes through the matrices while
 * ScreenPointToRay works from the angle and aspect directly, so a change to one convention must be
 * made in both.
 */
#include "engine/render/Camera.h"

#include <cmath>

namespace engine::render {

Mat4 Camera::WorldToCamera() const {
    const Quat inv = rotation.Normalized().Inverse();
    // The right-hand factor acts first: the camera moves to the origin, then its rotation is
    // undone.
    return Mat4::Rotation(inv) * Mat4::Translation(-position);
}

Mat4 Camera::Projection() const { return Mat4::PerspectiveLH(fieldOfView, Aspect(), nearPlane, farPlane); }

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 local = WorldToCamera().TransformPoint(world);
    const Vec4 clip = Projection() * Vec4{local.x, local.y, local.z, 1.0f};
    // Keeps the division finite for points level with the camera.
    const float w = std::fabs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    const float ndcX = clip.x / w;
    const float ndcY = clip.y / w;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth), (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight),
            local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const float ndcX = screen.x / static_cast<float>(pixelWidth) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(pixelHeight) * 2.0f - 1.0f;
    const float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    const Vec3 local{ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f};
    const Vec3 direction = (rotation.Normalized() * local).Normalized();
    // Starts the ray on the near plane. A slanted ray has farther to go: with near 0.3 and a dot
    // product of 0.5 it starts 0.6 along.
    return {position + direction * nearPlane / Dot(direction, Forward()), direction};
}

std::array<Plane, 6> Camera::FrustumPlanes() const { return FrustumPlanesFrom(ViewProjection()); }

std::array<Plane, 6> Camera::FrustumPlanesFrom(const Mat4& m) {
    const auto row = [&](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    const Vec4 r1 = row(0), r2 = row(1), r3 = row(2), r4 = row(3);
    // A point is inside when -w <= x <= w, which gives w + x >= 0 and w - x >= 0; y and z work
    // alike.
    const Vec4 raw[6] = {r4 + r1, r4 - r1, r4 + r2, r4 - r2, r4 + r3, r4 - r3};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        const Vec3 n{raw[i].x, raw[i].y, raw[i].z};
        const float len = n.Length();
        const float inv = len > 1e-12f ? 1.0f / len : 0.0f;
        planes[static_cast<std::size_t>(i)] = {n * inv, raw[i].w * inv};
    }
    return planes;
}

bool Camera::TestPlanesAabb(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // The box's half-size along the plane normal, so the test below looks at its innermost
        // corner.
        const float reach = std::fabs(p.normal.x) * bounds.extents.x + std::fabs(p.normal.y) * bounds.extents.y +
                            std::fabs(p.normal.z) * bounds.extents.z;
        if (p.SignedDistance(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine::render
