#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsIds.h"

namespace engine::physics {

enum class BodyType { Dynamic, Kinematic, Static };

// Force: newtons, applied over the step. Acceleration: m/s², mass ignored.
// Impulse: N·s, applied at once. VelocityChange: m/s, mass ignored.
// For torques the same modes read N·m, rad/s², N·m·s and rad/s.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class ShapeType { Box, Sphere, Capsule, Cylinder, ConvexHull, TriangleMesh };

inline constexpr float kFixedStepSeconds = 0.02f;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

// Shape data in the collider's own frame. Box uses halfExtents; sphere radius; capsule and
// cylinder radius and height (full height, capsule height includes the caps) along local y;
// hulls use points; meshes use points and triangle indices (static or kinematic bodies only,
// and a mesh must be its body's only collider).
struct ColliderDesc {
    ShapeType type = ShapeType::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
    float height = 2.0f;
    std::vector<Vec3> points;
    std::vector<std::uint32_t> indices;
    Vec3 localPosition;
    Quat localRotation;
    bool isTrigger = false;
    int layer = 0;
    std::uint64_t owner = 0;
    PhysicMaterial material;
};

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    Vec3 position;
    Quat rotation;
    std::uint64_t owner = 0;
    bool useGravity = true;
    // Per second: v *= 1 / (1 + dt * damping) each step.
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    // rad/s; the common engine's default.
    float maxAngularSpeed = 7.0f;
    bool sleepAllowed = true;
};

// Which colliders a query sees. The spans must outlive the call only.
struct QueryFilter {
    std::uint32_t layerMask = kAllLayers;
    bool hitTriggers = true;
    std::span<const std::uint64_t> excludeOwners;
    std::span<const BodyId> excludeBodies;
};

struct QueryHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    ColliderId collider;
    BodyId body;
    std::uint64_t owner = 0;
};

struct OverlapHit {
    ColliderId collider;
    BodyId body;
    std::uint64_t owner = 0;
};

enum class ContactPhase { Enter, Stay, Exit };

// Normal points from the other collider towards this one (the way this side is pushed).
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0.0f;
};

// One side of a touching pair of solid colliders. `relativeVelocity` is this side's
// velocity minus the other's at the contact, both read before the solver; `impulse` is
// the total impulse the solver applied to this side (N·s). Exit events carry no points.
struct CollisionEvent {
    ContactPhase phase = ContactPhase::Enter;
    BodyId body;
    ColliderId collider;
    std::uint64_t owner = 0;
    BodyId otherBody;
    ColliderId otherCollider;
    std::uint64_t otherOwner = 0;
    Vec3 relativeVelocity;
    Vec3 impulse;
    std::span<const ContactPoint> points;
};

// One side of a trigger overlap; `isTrigger` tells whether `collider` is the trigger.
struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    BodyId body;
    ColliderId collider;
    std::uint64_t owner = 0;
    bool isTrigger = false;
    BodyId otherBody;
    ColliderId otherCollider;
    std::uint64_t otherOwner = 0;
};

struct HingeLimits {
    bool enabled = false;
    float minDegrees = 0.0f;
    float maxDegrees = 0.0f;
};

}  // namespace engine::physics
