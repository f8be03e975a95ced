#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine::physics {

// One touching point of a collider pair found in a step, with `a` the lower collider id.
struct RawContact {
    ColliderId a;
    ColliderId b;
    BodyId bodyA;
    BodyId bodyB;
    std::uint64_t ownerA = 0;
    std::uint64_t ownerB = 0;
    bool trigger = false;
    bool aIsTrigger = false;
    Vec3 point;
    Vec3 normalOnA;  // from b towards a
    float separation = 0.0f;
    float impulse = 0.0f;  // along normalOnA, applied to a
    Vec3 velocityA;  // point velocities before the solver
    Vec3 velocityB;
};

// Diffs the touching pairs of each step against the previous step and turns them into
// enter, stay and exit events for both sides, ordered by (lower collider id, higher id).
// Buffers are reused from step to step.
class ContactTracker {
public:
    void BeginStep();
    void Add(const RawContact& contact);
    void EndStep();

    // Drops a collider's pairs without exit events (removed or switched off): it gets an
    // enter again when it comes back.
    void Forget(ColliderId collider);
    void Clear();

    std::span<const CollisionEvent> CollisionEvents() const { return collisionEvents_; }
    std::span<const TriggerEvent> TriggerEvents() const { return triggerEvents_; }
    std::size_t PairCount() const { return previous_.size(); }

private:
    struct Pair {
        ColliderId a;
        ColliderId b;
        BodyId bodyA;
        BodyId bodyB;
        std::uint64_t ownerA = 0;
        std::uint64_t ownerB = 0;
        bool trigger = false;
        bool aIsTrigger = false;
        Vec3 relativeVelocity;  // a minus b
        Vec3 impulseOnA;
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
    };

    void BuildCurrentPairs();
    void Emit(const Pair& pair, ContactPhase phase, bool withPoints);

    std::vector<RawContact> raw_;
    std::vector<std::uint32_t> order_;
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<ContactPoint> pointsA_;
    std::vector<ContactPoint> pointsB_;
    std::vector<CollisionEvent> collisionEvents_;
    std::vector<TriggerEvent> triggerEvents_;
};

}  // namespace engine::physics
