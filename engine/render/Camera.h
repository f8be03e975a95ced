#pragma once

#include <array>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/render/MeshData.h"

namespace engine::render {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points p with Dot(normal, p) + distance >= 0 are on the inner side.
struct Plane {
    Vec3 normal;
    float distance = 0.0f;

    float SignedDistance(const Vec3& p) const { return Dot(normal, p) + distance; }
};

// A perspective camera looking along its +z. Screen points are pixels with the origin at
// the bottom-left of the viewport (y up); a screen point's z is the depth in world units
// along the camera's forward (negative behind it).
class Camera {
public:
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    int pixelWidth = 1280;
    int pixelHeight = 720;

    float Aspect() const { return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f; }
    Vec3 Forward() const { return rotation.Forward(); }
    void LookAt(const Vec3& target, const Vec3& up = Vec3::Up()) { rotation = Quat::LookRotation(target - position, up); }

    Mat4 WorldToCamera() const;
    Mat4 Projection() const;
    Mat4 ViewProjection() const { return Projection() * WorldToCamera(); }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The ray from the camera through a screen pixel (z of the point ignored).
    Ray ScreenPointToRay(Vec2 screen) const;
    // Left, right, bottom, top, near, far; unit normals pointing into the frustum.
    std::array<Plane, 6> FrustumPlanes() const;

    // From any projection x world-to-camera matrix with GL depth -1..1.
    static std::array<Plane, 6> FrustumPlanesFrom(const Mat4& clipFromWorld);
    // True when the box is not wholly outside any plane (conservative: may accept boxes near
    // a frustum corner).
    static bool TestPlanesAabb(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine::render
