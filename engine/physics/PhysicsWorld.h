#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/events/Event.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsTypes.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btConvexShape;
class btTransform;
class btTypedConstraint;

namespace engine::physics {

struct BodyRecord;
struct ColliderRecord;
struct JointRecord;

// Rigid-body world on Bullet, stepped once per fixed step with Step(dt) (one Bullet step,
// no sub-steps), then DispatchContacts() raises the step's contact and trigger events.
// Everything crosses the API as generation handles; a call on a dead handle does nothing
// and returns false / a default. Runs are bit-identical for the same inputs and binary.
//
// Body pose is the object origin; the centre of mass is a local offset from it (computed
// from the colliders' volumes unless set). Forces of every mode are accumulated and
// applied at the next Step. Damping is ours: v *= 1 / (1 + dt * damping) per step.
//
// Contacts and triggers: a pair of colliders touching in a step raises Enter, then Stay
// every step it still touches, then Exit on the first step it does not (a layer change
// that stops the pair gives an Exit too). Removing a body or collider, or switching a
// collider off, drops its pairs silently (no Exit); switched on again it gets an Enter.
// Collision events need a dynamic body on one side; trigger events a non-static one.
class PhysicsWorld {
public:
    explicit PhysicsWorld(LayerMatrix layers = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(const Vec3& gravity);
    Vec3 Gravity() const { return gravity_; }
    const LayerMatrix& Layers() const { return layers_; }
    // Re-filters every body at once.
    void SetLayerMatrix(const LayerMatrix& layers);

    // Raises ConfigurationError for a dynamic mass that is not finite and positive or a
    // non-finite pose.
    BodyId CreateBody(const BodyDesc& desc);
    // Removes the body's joints, triggers and colliders from Bullet first.
    void RemoveBody(BodyId body);
    bool IsAlive(BodyId body) const;
    std::size_t BodyCount() const;
    BodyType Type(BodyId body) const;
    std::uint64_t Owner(BodyId body) const;

    // Raises ConfigurationError for bad shape data, a mesh on a dynamic body, or a mesh
    // that would share its body with another collider.
    ColliderId AddCollider(BodyId body, const ColliderDesc& desc);
    void RemoveCollider(ColliderId collider);
    bool IsAlive(ColliderId collider) const;
    bool SetColliderEnabled(ColliderId collider, bool enabled);
    bool IsColliderEnabled(ColliderId collider) const;
    bool SetColliderLayer(ColliderId collider, int layer);
    int ColliderLayer(ColliderId collider) const;
    // Every collider of the body.
    bool SetBodyLayer(BodyId body, int layer);
    bool SetMaterial(ColliderId collider, const PhysicMaterial& material);
    BodyId ColliderBody(ColliderId collider) const;
    std::uint64_t ColliderOwner(ColliderId collider) const;
    bool IsTrigger(ColliderId collider) const;
    // Valid until the body's colliders change.
    std::span<const ColliderId> Colliders(BodyId body) const;

    Vec3 Position(BodyId body) const;
    Quat Rotation(BodyId body) const;
    // Moves at once (no sweep), velocities kept; broadphase updated.
    bool Teleport(BodyId body, const Vec3& position, const Quat& rotation);
    bool Teleport(BodyId body, const Vec3& position);
    // Kinematic bodies: reach the pose at the end of the next step, pushing dynamic bodies.
    bool MovePosition(BodyId body, const Vec3& position);
    bool MoveRotation(BodyId body, const Quat& rotation);

    bool SetMass(BodyId body, float mass);
    float Mass(BodyId body) const;
    bool SetCenterOfMass(BodyId body, const Vec3& localCenter);
    bool ResetCenterOfMass(BodyId body);
    Vec3 CenterOfMass(BodyId body) const;
    Vec3 WorldCenterOfMass(BodyId body) const;
    Vec3 InertiaTensor(BodyId body) const;

    Vec3 LinearVelocity(BodyId body) const;
    Vec3 AngularVelocity(BodyId body) const;
    bool SetLinearVelocity(BodyId body, const Vec3& velocity);
    bool SetAngularVelocity(BodyId body, const Vec3& velocity);
    Vec3 PointVelocity(BodyId body, const Vec3& worldPoint) const;

    bool AddForce(BodyId body, const Vec3& force, ForceMode mode = ForceMode::Force);
    bool AddRelativeForce(BodyId body, const Vec3& localForce, ForceMode mode = ForceMode::Force);
    bool AddForceAtPosition(BodyId body, const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    bool AddTorque(BodyId body, const Vec3& torque, ForceMode mode = ForceMode::Force);
    bool AddRelativeTorque(BodyId body, const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    // As the common engine: d = centre of mass - position; nothing when radius > 0 and
    // |d| > radius; otherwise force × (radius > 0 ? 1 - |d| / radius : 1) along the unit
    // vector from (position - up × upwardsModifier) to the centre of mass (straight up
    // when they coincide), applied at the centre of mass.
    bool AddExplosionForce(BodyId body, float force, const Vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool SetLinearDamping(BodyId body, float perSecond);
    bool SetAngularDamping(BodyId body, float perSecond);
    bool SetMaxAngularSpeed(BodyId body, float radiansPerSecond);
    bool SetUseGravity(BodyId body, bool useGravity);
    bool SetKinematic(BodyId body, bool kinematic);
    bool IsKinematic(BodyId body) const;
    bool SetSleepAllowed(BodyId body, bool allowed);
    bool IsSleeping(BodyId body) const;
    bool WakeUp(BodyId body);
    // World axes whose rotation is frozen.
    bool SetFreezeRotation(BodyId body, bool x, bool y, bool z);

    // b null: joined to the world. The current relative pose is kept.
    JointId AddFixedJoint(BodyId a, BodyId b);
    JointId AddHingeJoint(BodyId a, BodyId b, const Vec3& worldAnchor, const Vec3& worldAxis,
                          HingeLimits limits = {});
    void RemoveJoint(JointId joint);
    bool IsAlive(JointId joint) const;
    bool SetJointEnabled(JointId joint, bool enabled);
    // Hinge angle in degrees, 0 for other joints.
    float HingeAngle(JointId joint) const;

    void Step(float dt);
    void DispatchContacts();
    Event<const CollisionEvent&>& Collisions() { return collisions_; }
    Event<const TriggerEvent&>& Triggers() { return triggers_; }
    std::span<const CollisionEvent> PendingCollisions() const { return tracker_.CollisionEvents(); }
    std::span<const TriggerEvent> PendingTriggers() const { return tracker_.TriggerEvents(); }

    // Direction need not be unit; a zero direction or a distance <= 0 finds nothing.
    std::optional<QueryHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    const QueryFilter& filter = {}) const;
    // Up to out.size() hits, nearest first. Returns the count written.
    std::size_t RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::span<QueryHit> out,
                           const QueryFilter& filter = {}) const;
    // Casts skip colliders the shape already overlaps at its start.
    std::optional<QueryHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                       const QueryFilter& filter = {}) const;
    std::optional<QueryHit> BoxCast(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                    const Vec3& direction, float maxDistance, const QueryFilter& filter = {}) const;
    // Colliders overlapping the shape, sorted by collider id; returns the count written.
    std::size_t OverlapSphere(const Vec3& center, float radius, std::span<OverlapHit> out,
                              const QueryFilter& filter = {}) const;
    std::size_t OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                           std::span<OverlapHit> out, const QueryFilter& filter = {}) const;
    // The point of the collider's shape (as posed now) nearest to `point`; `point` itself
    // when it lies inside. Boxes, spheres, capsules and cylinders; none for hulls, meshes,
    // a dead handle or a non-finite point.
    std::optional<Vec3> ClosestPoint(ColliderId collider, const Vec3& point) const;

private:
    friend class QueryCallbacks;

    BodyRecord* Find(BodyId body);
    const BodyRecord* Find(BodyId body) const;
    ColliderRecord* Find(ColliderId collider);
    const ColliderRecord* Find(ColliderId collider) const;
    JointRecord* Find(JointId joint);
    const JointRecord* Find(JointId joint) const;

    void RebuildBody(BodyRecord& record);
    void ApplyMotionType(BodyRecord& record);
    void ApplyGravity(BodyRecord& record);
    void UpdateFilter(BodyRecord& record);
    void UpdateTriggerFilter(ColliderRecord& collider);
    void AddTriggerToWorld(ColliderRecord& collider, BodyRecord& body);
    void RemoveTriggerFromWorld(ColliderRecord& collider);
    void SyncTriggers(const BodyRecord& record);
    void CleanPairs(btCollisionObject& object);
    void SetOriginTransform(BodyRecord& record, const Vec3& position, const Quat& rotation, bool teleport);
    void DestroyCollider(ColliderRecord& collider, BodyRecord& body, bool rebuild);
    JointId StoreJoint(BodyRecord& a, BodyRecord* b, std::unique_ptr<btTypedConstraint> constraint, bool hinge);

    void FlushForces(BodyRecord& record, float dt);
    void AfterStep(BodyRecord& record);
    void CollectContacts();

    // Query helpers shared by casts and overlaps.
    bool Accepts(const QueryFilter& filter, const ColliderRecord& collider) const;
    const ColliderRecord* ResolveCollider(const btCollisionObject* object, int childIndex) const;
    // Whether the filter refuses every collider of the object (a trigger's own object by its
    // collider, a body by its excluded id or owner), so a query need not test its shape.
    bool RefusesWholeObject(const QueryFilter& filter, const btCollisionObject& object) const;
    std::optional<QueryHit> ConvexCast(const btConvexShape& shape, const btTransform& from, const Vec3& direction,
                                       float maxDistance, const QueryFilter& filter) const;
    std::size_t Overlap(const btConvexShape& shape, const btTransform& pose, std::span<OverlapHit> out,
                        const QueryFilter& filter) const;

    template <typename Record>
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<Record> record;
    };

    LayerMatrix layers_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Slot<BodyRecord>> bodies_;
    std::vector<std::uint32_t> freeBodies_;
    std::vector<Slot<ColliderRecord>> colliders_;
    std::vector<std::uint32_t> freeColliders_;
    std::vector<Slot<JointRecord>> joints_;
    std::vector<std::uint32_t> freeJoints_;

    ContactTracker tracker_;
    Event<const CollisionEvent&> collisions_;
    Event<const TriggerEvent&> triggers_;
    bool dispatching_ = false;
    bool pendingDispatch_ = false;
    float lastStep_ = kFixedStepSeconds;
    // Scratch for casts and overlaps, reused so queries do not allocate.
    mutable std::vector<ColliderId> startOverlaps_;
    mutable std::vector<QueryHit> rayScratch_;
};

}  // namespace engine::physics
