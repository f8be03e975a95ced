/*
 * Answers ray casts, shape casts and overlap tests on the Bullet world. A public query checks its
 * input and runs a Bullet test with one of the callbacks; NeedsCollision drops whole objects
 * early, then each reported hit is resolved to a collider and put to Accepts. Hits are gathered in
 * rayScratch_ and startOverlaps_, which the const queries share, so a query must finish with its
 * list before another one on the same world starts.
 */
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {

// Longer queries lose float precision in Bullet's hit fractions.
constexpr float kMaxQueryDistance = 10000.0f;

// Checks a query's direction and distance and yields a unit direction. maxDistance is changed in
// place, so callers must use the capped value to turn hit fractions into distances. Direction (0,
// 0, 5) with distance 25000 becomes (0, 0, 1) with 10000; an infinite distance is capped likewise.
bool NormalizeQuery(const Vec3& direction, float& maxDistance, btVector3& unit) {
    if (!IsFinite(direction) || std::isnan(maxDistance)) return false;
    if (!(maxDistance > 0.0f)) return false;
    const float length = direction.Length();
    // The negated test also refuses a NaN length, and a near-zero one would make the division
    // below meaningless.
    if (!(length > 1e-6f)) return false;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    unit = ToBt(direction / length);
    return true;
}

}  // namespace

// Gives Bullet's callbacks the world's collider lookup and filter.
class QueryCallbacks {
public:
    static const ColliderRecord* Resolve(const PhysicsWorld& world, const btCollisionObject* object, int child) {
        return world.ResolveCollider(object, child);
    }
    static bool Accepts(const PhysicsWorld& world, const QueryFilter& filter, const ColliderRecord& collider) {
        return world.Accepts(filter, collider);
    }
    // The broad phase's test: the layer first, then objects whose every hit would be
    // dropped anyway, which spares their narrow phase (a wheel's ray against its own hull,
    // against trigger tiles).
    static bool NeedsCollision(const PhysicsWorld& world, const QueryFilter& filter, const btBroadphaseProxy* proxy) {
        // The filter group is read as layer bits. This is only a first sieve, since Accepts checks
        // the layer of the collider itself.
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & filter.layerMask) == 0) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object == nullptr || !world.RefusesWholeObject(filter, *object);
    }
    static std::uint64_t BodyOwner(const PhysicsWorld& world, BodyId body) { return world.Owner(body); }
};

namespace {

QueryHit MakeHit(const ColliderRecord& c, const btVector3& point, const btVector3& normal, float distance) {
    QueryHit hit;
    hit.point = FromBt(point);
    // A zero normal is passed on as it is, because normalizing it would divide by zero.
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = c.id;
    hit.body = c.body;
    hit.owner = c.desc.owner;
    return hit;
}

// For a compound shape Bullet's ray and sweep tests put the child's index in m_triangleIndex.
// Without shape info there is no child to name, hence -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Serves both ray queries. The value returned from addSingleResult tells Bullet how far along the
// ray hits still matter: lowering it finds the closest hit, leaving it at its starting value of 1
// lets all of them through.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld& world;
    const QueryFilter& filter;
    btVector3 from;
    btVector3 to;
    float length;
    // Null: keep the closest. Otherwise every accepted hit is appended.
    std::vector<QueryHit>* all;
    QueryHit closest;

    RayCallback(const PhysicsWorld& w, const QueryFilter& f, const btVector3& a, const btVector3& b, float len,
                std::vector<QueryHit>* allHits)
        : world(w), filter(f), from(a), to(b), length(len), all(allHits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryCallbacks::NeedsCollision(world, filter, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const ColliderRecord* c = QueryCallbacks::Resolve(world, r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // Returning the old fraction leaves the ray at its length, so a refused collider does not
        // hide those behind it.
        if (c == nullptr || !QueryCallbacks::Accepts(world, filter, *c)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction runs from 0 at the start to 1 at the end: 0.25 on a ray of length 20 is a
        // hit at distance 5.
        const QueryHit hit = MakeHit(*c, from.lerp(to, r.m_hitFraction), normal, r.m_hitFraction * length);
        // The base class's hasHit() looks at this member, and Raycast relies on it.
        m_collisionObject = r.m_collisionObject;
        if (all) {
            // Nothing is merged here, so one collider can be listed several times, for instance
            // once for each mesh triangle the ray crosses.
            all->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        closest = hit;
        return r.m_hitFraction;
    }
};

// Keeps the first collider a moving shape runs into. The skip list is held by reference and must
// stay unchanged during the sweep.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld& world;
    const QueryFilter& filter;
    const std::vector<ColliderId>& skip;
    float length;
    QueryHit closest;
    bool found = false;

    SweepCallback(const PhysicsWorld& w, const QueryFilter& f, const std::vector<ColliderId>& s, float len)
        : world(w), filter(f), skip(s), length(len) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryCallbacks::NeedsCollision(world, filter, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const ColliderRecord* c = QueryCallbacks::Resolve(world, r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (c == nullptr || !QueryCallbacks::Accepts(world, filter, *c)) return m_closestHitFraction;
        // Colliders the shape already overlaps at the start are passed over, so a cast that begins
        // inside one still finds what lies beyond it.
        if (std::find(skip.begin(), skip.end(), c->id) != skip.end()) return m_closestHitFraction;
        // A touch at the very start is an overlap the start test missed: not a hit.
        if (!(r.m_hitFraction > 0)) return m_closestHitFraction;
        // Of equal fractions the earlier report wins. The test of found lets in a first hit at
        // exactly 1, the fraction's starting value, where the shape touches only at the end of its
        // path.
        if (r.m_hitFraction >= m_closestHitFraction && found) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, Bullet gives this point in world space. The distance is how far the
        // shape travelled, not how far the contact point lies from the start.
        closest = MakeHit(*c, r.m_hitPointLocal, normal, r.m_hitFraction * length);
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Colliders the query shape really overlaps (separation <= 0).
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld& world;
    const QueryFilter& filter;
    const btCollisionObject* query;
    std::vector<ColliderId>& found;

    OverlapCallback(const PhysicsWorld& w, const QueryFilter& f, const btCollisionObject* q, std::vector<ColliderId>& out)
        : world(w), filter(f), query(q), found(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryCallbacks::NeedsCollision(world, filter, proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports pairs that are close but still apart; a positive distance is such a
        // gap.
        if (cp.getDistance() > 0) return 0;
        // The query object can be on either side of the pair, so the other side is found by
        // comparing pointers, and the child index is taken from that same side.
        const bool otherIs0 = w0->getCollisionObject() != query;
        const btCollisionObject* other = otherIs0 ? w0->getCollisionObject() : w1->getCollisionObject();
        const ColliderRecord* c = QueryCallbacks::Resolve(world, other, otherIs0 ? index0 : index1);
        if (c == nullptr || !QueryCallbacks::Accepts(world, filter, *c)) return 0;
        // A pair often yields several contact points, such as the corners of a box on a floor, but
        // each collider is listed once.
        if (std::find(found.begin(), found.end(), c->id) == found.end()) found.push_back(c->id);
        return 0;
    }
};

}  // namespace

// The final word on a single collider. The cheap tests come first, and the body's owner is looked
// up only when owners are excluded.
bool PhysicsWorld::Accepts(const QueryFilter& filter, const ColliderRecord& c) const {
    if (!c.enabled) return false;
    // Layer 3 with mask 0b1010 shifts down to 1 and passes; layer 2 shifts to 0b10, whose lowest
    // bit is 0, and fails. The layer must be below the mask's width in bits for the shift to be
    // valid.
    if (((filter.layerMask >> c.desc.layer) & 1u) == 0) return false;
    if (c.desc.isTrigger && !filter.hitTriggers) return false;
    if (!filter.excludeOwners.empty()) {
        const std::uint64_t bodyOwner = Owner(c.body);
        for (std::uint64_t owner : filter.excludeOwners) {
            // Excluding an owner drops its own colliders and also those of others that sit on a
            // body it owns.
            if (owner == c.desc.owner || owner == bodyOwner) return false;
        }
    }
    for (BodyId body : filter.excludeBodies) {
        if (body == c.body) return false;
    }
    return true;
}

// May return true only where Accepts would refuse every collider of the object, or real hits would
// be lost. False merely means undecided: the narrow phase runs and Accepts judges each hit.
bool PhysicsWorld::RefusesWholeObject(const QueryFilter& filter, const btCollisionObject& object) const {
    const auto* tag = static_cast<const ObjectTag*>(object.getUserPointer());
    if (tag == nullptr || tag->bodySlot >= bodies_.size()) return false;
    // An object with a collider slot stands for that one collider, so the full test can be made
    // here.
    if (tag->colliderSlot != kNoSlot) {
        const ColliderRecord* collider = colliders_[tag->colliderSlot].record.get();
        return collider != nullptr && !Accepts(filter, *collider);
    }
    const BodyRecord* body = bodies_[tag->bodySlot].record.get();
    if (body == nullptr) return false;
    // The colliders of a body can differ in layer, trigger flag and owner, so only exclusions that
    // cover the body as a whole are tested.
    for (BodyId excluded : filter.excludeBodies) {
        if (excluded == body->id) return true;
    }
    for (std::uint64_t owner : filter.excludeOwners) {
        if (owner == body->owner) return true;
    }
    return false;
}

std::optional<QueryHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              const QueryFilter& filter) const {
    btVector3 unit;
    if (!IsFinite(origin) || !NormalizeQuery(direction, maxDistance, unit)) return std::nullopt;
    const btVector3 from = ToBt(origin);
    const btVector3 to = from + unit * maxDistance;
    // The null list makes the callback keep just the closest hit.
    RayCallback callback(*this, filter, from, to, maxDistance, nullptr);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return callback.closest;
}

// Gathers every hit before cutting the list to the size of out, because Bullet does not report
// hits in order of distance. With five hits and room for three, the three nearest are written and
// 3 is returned, so a full span can mean that more were hit.
std::size_t PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     std::span<QueryHit> out, const QueryFilter& filter) const {
    btVector3 unit;
    if (out.empty() || !IsFinite(origin) || !NormalizeQuery(direction, maxDistance, unit)) return 0;
    const btVector3 from = ToBt(origin);
    const btVector3 to = from + unit * maxDistance;
    rayScratch_.clear();
    RayCallback callback(*this, filter, from, to, maxDistance, &rayScratch_);
    world_->rayTest(from, to, callback);
    std::sort(rayScratch_.begin(), rayScratch_.end(), [](const QueryHit& a, const QueryHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        // Hits at the same distance are ordered by collider id, so that the result does not depend
        // on Bullet's order.
        return a.collider < b.collider;
    });
    const std::size_t count = std::min(out.size(), rayScratch_.size());
    std::copy_n(rayScratch_.begin(), count, out.begin());
    return count;
}

// Works in two passes: a contact test lists what the shape overlaps at the start, then the sweep
// ignores that list. SphereCast and BoxCast check their own shape and position and leave the
// direction and distance to this method.
std::optional<QueryHit> PhysicsWorld::ConvexCast(const btConvexShape& shape, const btTransform& from,
                                                 const Vec3& direction, float maxDistance,
                                                 const QueryFilter& filter) const {
    btVector3 unit;
    if (!NormalizeQuery(direction, maxDistance, unit)) return std::nullopt;
    startOverlaps_.clear();
    // The probe is never added to the world; contactTest needs only its shape and transform. The
    // const_cast is there because setCollisionShape takes a non-const pointer.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(from);
    OverlapCallback overlaps(*this, filter, &probe, startOverlaps_);
    world_->contactTest(&probe, overlaps);

    // The rotation is copied, so the shape slides without turning.
    btTransform to = from;
    to.setOrigin(from.getOrigin() + unit * maxDistance);
    SweepCallback callback(*this, filter, startOverlaps_, maxDistance);
    world_->convexSweepTest(&shape, from, to, callback, 0);
    // Bullet's own hasHit() wants a fraction below 1 and would miss a touch at the very end, so
    // the callback's flag is read instead.
    if (!callback.found) return std::nullopt;
    return callback.closest;
}

std::optional<QueryHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance, const QueryFilter& filter) const {
    if (!IsFinite(origin) || !std::isfinite(radius) || !(radius > 0.0f)) return std::nullopt;
    const btSphereShape sphere(radius);
    return ConvexCast(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), direction, maxDistance, filter);
}

std::optional<QueryHit> PhysicsWorld::BoxCast(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                              const Vec3& direction, float maxDistance,
                                              const QueryFilter& filter) const {
    if (!IsFinite(center) || !IsFinite(halfExtents) || !IsFinite(rotation)) return std::nullopt;
    // A box flat in one direction is refused as well, not only one with a negative size.
    if (!(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f)) return std::nullopt;
    const btBoxShape box(ToBt(halfExtents));
    return ConvexCast(box, btTransform(ToBtUnit(rotation), ToBt(center)), direction, maxDistance, filter);
}

// Writes each overlapped collider once and returns how many were written. The list borrows
// startOverlaps_, the one ConvexCast uses for its start test.
std::size_t PhysicsWorld::Overlap(const btConvexShape& shape, const btTransform& pose, std::span<OverlapHit> out,
                                  const QueryFilter& filter) const {
    if (out.empty()) return 0;
    startOverlaps_.clear();
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCallback callback(*this, filter, &probe, startOverlaps_);
    world_->contactTest(&probe, callback);
    // Sorting by id before the cut makes the choice repeatable when out is too small for all of
    // them.
    std::sort(startOverlaps_.begin(), startOverlaps_.end());
    const std::size_t count = std::min(out.size(), startOverlaps_.size());
    for (std::size_t i = 0; i < count; ++i) {
        // These ids were taken from live records by the contact test just above, and nothing is
        // removed in between, so the lookup succeeds.
        const ColliderRecord* c = Find(startOverlaps_[i]);
        out[i] = OverlapHit{c->id, c->body, c->desc.owner};
    }
    return count;
}

std::size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::span<OverlapHit> out,
                                        const QueryFilter& filter) const {
    if (!IsFinite(center) || !std::isfinite(radius) || !(radius > 0.0f)) return 0;
    const btSphereShape sphere(radius);
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), out, filter);
}

std::size_t PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                     std::span<OverlapHit> out, const QueryFilter& filter) const {
    if (!IsFinite(center) || !IsFinite(halfExtents) || !IsFinite(rotation)) return 0;
    if (!(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f)) return 0;
    const btBoxShape box(ToBt(halfExtents));
    return Overlap(box, btTransform(ToBtUnit(rotation), ToBt(center)), out, filter);
}

}  // namespace engine::physics
