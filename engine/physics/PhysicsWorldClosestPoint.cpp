#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {

// Closest point of a shape centred on the origin of its own frame, `p` in that frame.
Vec3 ClosestOnBox(const Vec3& p, const Vec3& half) {
    return {std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y), std::clamp(p.z, -half.z, half.z)};
}

Vec3 ClosestOnSphere(const Vec3& p, float radius) {
    const float length = p.Length();
    return length <= radius ? p : p * (radius / length);
}

// Capsule along y, `height` including the caps.
Vec3 ClosestOnCapsule(const Vec3& p, float radius, float height) {
    const float halfSegment = std::max(0.0f, height * 0.5f - radius);
    const Vec3 axisPoint{0.0f, std::clamp(p.y, -halfSegment, halfSegment), 0.0f};
    return axisPoint + ClosestOnSphere(p - axisPoint, radius);
}

// Cylinder along y.
Vec3 ClosestOnCylinder(const Vec3& p, float radius, float height) {
    const float half = height * 0.5f;
    const float radial = std::sqrt(p.x * p.x + p.z * p.z);
    const float scale = radial > radius ? radius / radial : 1.0f;
    return {p.x * scale, std::clamp(p.y, -half, half), p.z * scale};
}

}  // namespace

std::optional<Vec3> PhysicsWorld::ClosestPoint(ColliderId colliderId, const Vec3& point) const {
    const ColliderRecord* collider = Find(colliderId);
    if (collider == nullptr || !IsFinite(point)) return std::nullopt;
    const ColliderDesc& desc = collider->desc;
    // The collider's own frame in the world: its body's origin pose, then its local pose.
    const Quat bodyRotation = Rotation(collider->body);
    const Quat rotation = bodyRotation * desc.localRotation.Normalized();
    const Vec3 origin = Position(collider->body) + bodyRotation * desc.localPosition;
    const Vec3 local = rotation.Inverse() * (point - origin);
    Vec3 closest;
    switch (desc.type) {
        case ShapeType::Box: closest = ClosestOnBox(local, desc.halfExtents); break;
        case ShapeType::Sphere: closest = ClosestOnSphere(local, desc.radius); break;
        case ShapeType::Capsule: closest = ClosestOnCapsule(local, desc.radius, desc.height); break;
        case ShapeType::Cylinder: closest = ClosestOnCylinder(local, desc.radius, desc.height); break;
        default: return std::nullopt;
    }
    return origin + rotation * closest;
}

}  // namespace engine::physics
