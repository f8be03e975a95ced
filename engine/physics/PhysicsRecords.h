#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ColliderShapes.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine::physics {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

// Set as the user pointer of every Bullet collision object of the world: a body's
// rigid body (collider slot kNoSlot) or one trigger's own object.
struct ObjectTag {
    std::uint32_t bodySlot = kNoSlot;
    std::uint32_t colliderSlot = kNoSlot;
};

struct ColliderRecord {
    ColliderId id;
    BodyId body;
    ColliderDesc desc;
    bool enabled = true;
    std::unique_ptr<btCollisionShape> shape;
    MeshStorage mesh;
    float volume = 0.0f;
    Vec3 centre;  // volume centre in the body frame
    // Read by the child-pair filter through the shape's user pointer.
    const LayerMatrix* layers = nullptr;
    // Triggers live in their own collision object, moved with their body.
    std::unique_ptr<btCompoundShape> triggerRoot;
    std::unique_ptr<btCollisionObject> triggerObject;
    bool triggerInWorld = false;
    ObjectTag tag;
};

struct BodyRecord {
    BodyId id;
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    std::uint64_t owner = 0;
    std::unique_ptr<btCompoundShape> root;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderId> colliders;       // creation order
    std::vector<ColliderId> childColliders;  // compound child index -> collider
    Vec3 centerOfMass;                       // local, from the object origin
    bool centerOfMassSet = false;
    Vec3 localInertia;
    bool useGravity = true;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float maxAngularSpeed = 7.0f;
    bool sleepAllowed = true;
    std::uint32_t group = 0;
    std::uint32_t mask = 0;
    bool hasTriggers = false;
    // Accumulated since the last step, world frame.
    btVector3 force{0, 0, 0};
    btVector3 torque{0, 0, 0};
    btVector3 deltaLinear{0, 0, 0};
    btVector3 deltaAngular{0, 0, 0};
    bool hasKinematicTarget = false;
    btTransform kinematicTarget = btTransform::getIdentity();
    // Read before the solver for contact relative velocities.
    btVector3 stepLinearVelocity{0, 0, 0};
    btVector3 stepAngularVelocity{0, 0, 0};
    btVector3 stepCenter{0, 0, 0};
    std::vector<JointId> joints;
    ObjectTag tag;

    bool IsDynamic() const { return type == BodyType::Dynamic; }
};

struct JointRecord {
    JointId id;
    BodyId a;
    BodyId b;
    std::unique_ptr<btTypedConstraint> constraint;
    bool hinge = false;
};

}  // namespace engine::physics
