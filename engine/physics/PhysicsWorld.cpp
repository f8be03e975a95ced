/*
 * Runs a Bullet dynamics world behind generational handles: bodies, colliders and joints sit in
 * reusable slots, and a call on a stale handle returns a default or does nothing. Changes to solid
 * colliders, mass or layers go into the record first, and RebuildBody then derives the compound
 * shape, mass centre, inertia and collision filter from it. Triggers stay out of that compound and
 * have their own collision objects, which SyncTriggers keeps aligned with the body. Step flushes
 * gathered forces and kinematic targets into Bullet, simulates and collects contacts; handlers
 * hear of them when DispatchContacts runs. Bullet's pose is that of the mass centre, while callers
 * see the object origin, so code here converts between the two.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ConfigurationError.h"
#include "engine/physics/PhysicsRecords.h"

namespace engine::physics {

namespace {

// A solid pair counts as touching up to this separation (m); triggers need a real overlap.
constexpr btScalar kSolidTouchDistance = 0.001f;
constexpr btScalar kTriggerTouchDistance = 0.0f;

// Bullet filters whole objects; this filters compound children by their own layers.
bool ChildPairFilter(const btCollisionShape* a, const btCollisionShape* b) {
    // The user pointer is the ColliderRecord set in AddCollider. Compound roots have none, so they
    // pass here and their children are judged when Bullet descends to them.
    const auto* ca = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderRecord*>(b->getUserPointer());
    if (ca == nullptr || cb == nullptr || ca->layers == nullptr) return true;
    return ca->layers->Collides(ca->desc.layer, cb->desc.layer);
}

// Multiplied on the right of a pose, this shifts along the body's own axes: pose *
// Offset(-centerOfMass) is the object origin. With a centre of (0, 1, 0) and a body turned 90
// degrees about z, the origin lies 1 m along +x from the mass centre.
btTransform Offset(const Vec3& localCenter) { return btTransform(btQuaternion::getIdentity(), ToBt(localCenter)); }

// The finite test is needed for infinity, which would pass the comparison; NaN fails both.
bool ValidPositive(float v) { return std::isfinite(v) && v > 0.0f; }
bool ValidNonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

// Torque that gives the angular acceleration alpha, found by inverting the inverse inertia Bullet
// stores. With 0.5 on each diagonal entry the inverse is 2, so 3 rad/s² needs 6 N·m.
btVector3 InertiaWorld(const btRigidBody& body, const btVector3& alpha) {
    const btMatrix3x3& inv = body.getInvInertiaTensorWorld();
    // Inverse of the world inverse inertia; zero axes (frozen) stay zero.
    const btScalar det = inv.determinant();
    if (std::fabs(det) < btScalar(1e-20)) return btVector3(0, 0, 0);
    return inv.inverse() * alpha;
}

}  // namespace

// The Bullet world keeps raw pointers to the dispatcher, broadphase, solver and configuration, so
// they must be built before it and outlive it. Members are initialised in the order the class
// declares them, not in the order of this list.
PhysicsWorld::PhysicsWorld(LayerMatrix layers)
    : layers_(std::move(layers)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    // Bullet keeps these two callbacks in globals shared by the whole process. That works with
    // several worlds because the filter finds its matrix through the collider record and not
    // through a world.
    gCompoundChildShapePairCallback = &ChildPairFilter;
    gCompoundCompoundChildShapePairCallback = &ChildPairFilter;
    world_->setGravity(ToBt(gravity_));
}

// Tears down in order of dependence: constraints refer to bodies, so they go first, then trigger
// objects and bodies leave the world. Body records are destroyed before collider records because
// the compound roots point at shapes the colliders own.
PhysicsWorld::~PhysicsWorld() {
    for (auto& slot : joints_) {
        if (slot.record) world_->removeConstraint(slot.record->constraint.get());
    }
    joints_.clear();
    for (auto& slot : colliders_) {
        if (slot.record && slot.record->triggerInWorld) {
            world_->removeCollisionObject(slot.record->triggerObject.get());
        }
    }
    for (auto& slot : bodies_) {
        if (slot.record) world_->removeRigidBody(slot.record->body.get());
    }
    bodies_.clear();
    colliders_.clear();
}

// Returns null for an index past the slots or a generation that no longer matches. After slot 5 is
// freed at generation 3 it moves to 4, so the old handle {5, 3} fails even when a new body
// occupies the slot. The record sits behind a unique_ptr, so the returned pointer survives slots
// being added but not removal of the body.
BodyRecord* PhysicsWorld::Find(BodyId id) {
    if (id.index >= bodies_.size()) return nullptr;
    auto& slot = bodies_[id.index];
    return slot.generation == id.generation ? slot.record.get() : nullptr;
}
// The cast is harmless because the non-const overload reads the slot and changes nothing.
const BodyRecord* PhysicsWorld::Find(BodyId id) const { return const_cast<PhysicsWorld*>(this)->Find(id); }
ColliderRecord* PhysicsWorld::Find(ColliderId id) {
    if (id.index >= colliders_.size()) return nullptr;
    auto& slot = colliders_[id.index];
    return slot.generation == id.generation ? slot.record.get() : nullptr;
}
const ColliderRecord* PhysicsWorld::Find(ColliderId id) const { return const_cast<PhysicsWorld*>(this)->Find(id); }
JointRecord* PhysicsWorld::Find(JointId id) {
    if (id.index >= joints_.size()) return nullptr;
    auto& slot = joints_[id.index];
    return slot.generation == id.generation ? slot.record.get() : nullptr;
}
const JointRecord* PhysicsWorld::Find(JointId id) const { return const_cast<PhysicsWorld*>(this)->Find(id); }

bool PhysicsWorld::IsAlive(BodyId body) const { return Find(body) != nullptr; }
bool PhysicsWorld::IsAlive(ColliderId collider) const { return Find(collider) != nullptr; }
bool PhysicsWorld::IsAlive(JointId joint) const { return Find(joint) != nullptr; }

// Freed slots stay in the vector for reuse, so its size is not the count; this scans for slots
// that hold a record.
std::size_t PhysicsWorld::BodyCount() const {
    return static_cast<std::size_t>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const auto& s) { return s.record != nullptr; }));
}

// A dead handle reads as Static, the same answer as for a live static body, so use IsAlive to tell
// them apart. Owner has the same ambiguity with 0.
BodyType PhysicsWorld::Type(BodyId body) const {
    const BodyRecord* r = Find(body);
    return r ? r->type : BodyType::Static;
}
std::uint64_t PhysicsWorld::Owner(BodyId body) const {
    const BodyRecord* r = Find(body);
    return r ? r->owner : 0;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    if (!IsFinite(gravity)) {
        spdlog::warn("physics: ignored non-finite gravity");
        return;
    }
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    // Bullet's setGravity passes the new value to active bodies only, so sleeping ones have to be
    // refreshed here or they would wake up with the old gravity.
    for (auto& slot : bodies_) {
        if (slot.record) ApplyGravity(*slot.record);
    }
}

// Assigning into layers_ keeps its address, which the collider records hold for ChildPairFilter.
// Bodies are rebuilt even if their combined mask comes out the same, because RebuildBody then
// still clears cached pairs that were made under the old matrix.
void PhysicsWorld::SetLayerMatrix(const LayerMatrix& layers) {
    layers_ = layers;
    for (auto& slot : bodies_) {
        if (slot.record) RebuildBody(*slot.record);
    }
    for (auto& slot : colliders_) {
        if (slot.record && slot.record->triggerInWorld) UpdateTriggerFilter(*slot.record);
    }
}

// The checks come before a slot is taken, so a rejected description leaves the slots and the free
// list as they were.
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    if (desc.type == BodyType::Dynamic && !ValidPositive(desc.mass)) {
        throw ConfigurationError("mass", "a dynamic body needs a finite mass above 0, got " + std::to_string(desc.mass));
    }
    if (!IsFinite(desc.position)) throw ConfigurationError("position", "must be finite");
    if (!IsFinite(desc.rotation)) throw ConfigurationError("rotation", "must be finite");
    if (!ValidNonNegative(desc.linearDamping)) throw ConfigurationError("linearDamping", "must be finite and >= 0");
    if (!ValidNonNegative(desc.angularDamping)) throw ConfigurationError("angularDamping", "must be finite and >= 0");
    if (!ValidPositive(desc.maxAngularSpeed)) throw ConfigurationError("maxAngularSpeed", "must be finite and > 0");

    std::uint32_t index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    auto& slot = bodies_[index];
    slot.record = std::make_unique<BodyRecord>();
    BodyRecord& r = *slot.record;
    r.id = BodyId{index, slot.generation};
    r.type = desc.type;
    // A static or kinematic body may come with mass 0. Storing 1 instead keeps the record's mass
    // usable for the inertia and for a later SetKinematic(false).
    r.mass = ValidPositive(desc.mass) ? desc.mass : 1.0f;
    r.owner = desc.owner;
    r.useGravity = desc.useGravity;
    r.linearDamping = desc.linearDamping;
    r.angularDamping = desc.angularDamping;
    r.maxAngularSpeed = desc.maxAngularSpeed;
    r.sleepAllowed = desc.sleepAllowed;
    r.tag.bodySlot = index;
    // The compound starts empty; RebuildBody fills it when solid colliders arrive.
    r.root = std::make_unique<btCompoundShape>(true, 0);

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.root.get(), btVector3(0, 0, 0));
    // Bullet's own damping stays at zero because FlushForces applies the record's damping. With
    // both on, a body would be slowed twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    r.body = std::make_unique<btRigidBody>(info);
    // The tag lives inside the heap-allocated record, so this pointer stays valid when bodies_
    // grows.
    r.body->setUserPointer(&r.tag);
    const btTransform pose(ToBtUnit(desc.rotation), ToBt(desc.position));
    r.body->setCenterOfMassTransform(pose);
    r.localInertia = Vec3::One() * (0.1f * r.mass);
    ApplyMotionType(r);
    // The motion type has to be set before this call, since Bullet sorts static from moving bodies
    // as they are added. Group and mask 0 mean the empty body collides with nothing until
    // RebuildBody sets its filter.
    world_->addRigidBody(r.body.get(), 0, 0);
    ApplyMotionType(r);
    return r.id;
}

void PhysicsWorld::RemoveBody(BodyId id) {
    BodyRecord* r = Find(id);
    if (r == nullptr) return;
    // Copied so that the loop does not walk a list RemoveJoint may change. Joints go first because
    // their constraints refer to the body that is about to be destroyed.
    const std::vector<JointId> joints = r->joints;
    for (JointId j : joints) RemoveJoint(j);
    world_->removeRigidBody(r->body.get());
    for (ColliderId c : r->colliders) {
        ColliderRecord* cr = Find(c);
        if (cr == nullptr) continue;
        RemoveTriggerFromWorld(*cr);
        tracker_.Forget(c);
    }
    // Moved out before the record is reset, since r dangles from then on. The collider records are
    // freed afterwards because the body's compound still points at their shapes.
    const std::vector<ColliderId> colliders = std::move(r->colliders);
    auto& slot = bodies_[id.index];
    slot.record.reset();
    ++slot.generation;
    freeBodies_.push_back(id.index);
    for (ColliderId c : colliders) {
        auto& cs = colliders_[c.index];
        cs.record.reset();
        ++cs.generation;
        freeColliders_.push_back(c.index);
    }
}

// Returns a null id for a dead body but throws ConfigurationError for a combination the body
// cannot take. A trigger gets its own object at once, while a solid collider changes the body's
// mass centre, inertia and filter and so needs a full rebuild.
ColliderId PhysicsWorld::AddCollider(BodyId bodyId, const ColliderDesc& desc) {
    BodyRecord* body = Find(bodyId);
    if (body == nullptr) return {};
    ValidateColliderDesc(desc);
    if (desc.type == ShapeType::TriangleMesh) {
        if (body->type == BodyType::Dynamic) {
            throw ConfigurationError("type", "a triangle mesh needs a static or kinematic body");
        }
        if (!body->colliders.empty()) throw ConfigurationError("type", "a triangle mesh must be its body's only collider");
    }
    // The mesh rule is checked from this side too, because a mesh may already be there when
    // another shape arrives. ResolveCollider depends on it: mesh contacts carry triangle indices,
    // which cannot pick a collider out of several.
    for (ColliderId other : body->colliders) {
        const ColliderRecord* o = Find(other);
        if (o && o->desc.type == ShapeType::TriangleMesh) {
            throw ConfigurationError("type", "the body holds a triangle mesh, which must be its only collider");
        }
    }

    std::uint32_t index;
    if (!freeColliders_.empty()) {
        index = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(colliders_.size());
        colliders_.emplace_back();
    }
    auto& slot = colliders_[index];
    slot.record = std::make_unique<ColliderRecord>();
    ColliderRecord& c = *slot.record;
    c.id = ColliderId{index, slot.generation};
    c.body = bodyId;
    c.desc = desc;
    c.desc.localRotation = FromBt(ToBtUnit(desc.localRotation));
    // Points at the world's own matrix, so changes made through SetLayerMatrix are seen without
    // touching the records.
    c.layers = &layers_;
    c.shape = BuildShape(c.desc, c.mesh);
    // Lets ChildPairFilter get from a bare Bullet shape back to this record; without it the pair
    // would pass unfiltered.
    c.shape->setUserPointer(&c);
    c.volume = ShapeVolume(c.desc);
    // The shape's centre is rotated and shifted into the body frame. For a shape centred on its
    // own origin this is just localPosition.
    c.centre = c.desc.localPosition + c.desc.localRotation * ShapeCentre(c.desc);
    c.tag.bodySlot = bodyId.index;
    c.tag.colliderSlot = index;
    // Bullet keeps its own copy of the triangles; the points stay for the inertia.
    if (c.desc.type == ShapeType::TriangleMesh || c.desc.type == ShapeType::ConvexHull) {
        c.desc.indices.clear();
        c.desc.indices.shrink_to_fit();
    }
    body->colliders.push_back(c.id);
    if (c.desc.isTrigger) {
        // Lets SyncTriggers return early for bodies without triggers. DestroyCollider leaves it
        // set, which costs a loop that finds nothing to move.
        body->hasTriggers = true;
        AddTriggerToWorld(c, *body);
    } else {
        RebuildBody(*body);
    }
    return c.id;
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    ColliderRecord* c = Find(id);
    if (c == nullptr) return;
    BodyRecord* body = Find(c->body);
    DestroyCollider(*c, *body, true);
}

// Erases the collider from the body's list before the rebuild, so RebuildBody cannot add it again.
// Removing a trigger needs no rebuild, as it is not part of the compound or the mass.
void PhysicsWorld::DestroyCollider(ColliderRecord& c, BodyRecord& body, bool rebuild) {
    // Copied because c is destroyed with its record below while the id is still needed.
    const ColliderId id = c.id;
    RemoveTriggerFromWorld(c);
    tracker_.Forget(id);
    std::erase(body.colliders, id);
    // The compound must drop the child before its shape is freed.
    if (rebuild && !c.desc.isTrigger) RebuildBody(body);
    auto& slot = colliders_[id.index];
    slot.record.reset();
    ++slot.generation;
    freeColliders_.push_back(id.index);
}

// Returns false only for a dead handle; setting the state it already has counts as success.
// Disabling a solid collider also moves a computed mass centre: with equal boxes at x = -1 and x =
// 1, turning off the right one moves it from 0 to -1 while the object origin stays put.
bool PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderRecord* c = Find(id);
    if (c == nullptr) return false;
    if (c->enabled == enabled) return true;
    // Has to be stored before the calls below, since RebuildBody and AddTriggerToWorld both skip
    // colliders marked disabled.
    c->enabled = enabled;
    BodyRecord& body = *Find(c->body);
    if (!enabled) tracker_.Forget(id);
    if (c->desc.isTrigger) {
        if (enabled) {
            AddTriggerToWorld(*c, body);
        } else {
            RemoveTriggerFromWorld(*c);
        }
    } else {
        RebuildBody(body);
    }
    return true;
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    const ColliderRecord* c = Find(id);
    return c != nullptr && c->enabled;
}

// A trigger that is out of the world needs no further work here, because AddTriggerToWorld reads
// the layer when it is enabled again.
bool PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    ColliderRecord* c = Find(id);
    if (c == nullptr) return false;
    if (!LayerMatrix::IsValidLayer(layer)) {
        spdlog::warn("physics: layer {} out of range 0..31, ignored", layer);
        return false;
    }
    if (c->desc.layer == layer) return true;
    c->desc.layer = layer;
    if (c->desc.isTrigger) {
        if (c->triggerInWorld) UpdateTriggerFilter(*c);
    } else {
        RebuildBody(*Find(c->body));
    }
    return true;
}

// The -1 for a dead handle is outside 0..31, so it cannot be mistaken for a layer.
int PhysicsWorld::ColliderLayer(ColliderId id) const {
    const ColliderRecord* c = Find(id);
    return c ? c->desc.layer : -1;
}

// Changes the layer of the body's present colliders, triggers included, then rebuilds once instead
// of once per collider. Colliders added later keep the layer of their own description.
bool PhysicsWorld::SetBodyLayer(BodyId id, int layer) {
    BodyRecord* body = Find(id);
    if (body == nullptr) return false;
    if (!LayerMatrix::IsValidLayer(layer)) {
        spdlog::warn("physics: layer {} out of range 0..31, ignored", layer);
        return false;
    }
    for (ColliderId cid : body->colliders) {
        // Used without a null test because the body's list holds live colliders: DestroyCollider
        // erases the id before it frees the slot.
        ColliderRecord* c = Find(cid);
        c->desc.layer = layer;
        if (c->desc.isTrigger && c->triggerInWorld) UpdateTriggerFilter(*c);
    }
    RebuildBody(*body);
    return true;
}

bool PhysicsWorld::SetMaterial(ColliderId id, const PhysicMaterial& material) {
    ColliderRecord* c = Find(id);
    if (c == nullptr) return false;
    if (!ValidNonNegative(material.friction) || !ValidNonNegative(material.bounciness)) {
        spdlog::warn("physics: ignored a material with negative or non-finite values");
        return false;
    }
    c->desc.material = material;
    // Bullet holds friction and restitution per body, so a new material takes effect through the
    // rebuild, which copies that of the first enabled solid collider.
    if (!c->desc.isTrigger) RebuildBody(*Find(c->body));
    return true;
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    const ColliderRecord* c = Find(id);
    return c ? c->body : BodyId{};
}
std::uint64_t PhysicsWorld::ColliderOwner(ColliderId id) const {
    const ColliderRecord* c = Find(id);
    return c ? c->desc.owner : 0;
}
bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderRecord* c = Find(id);
    return c != nullptr && c->desc.isTrigger;
}
// The span looks straight into the record's vector. Adding or removing a collider, or removing the
// body, can invalidate it, so copy the ids before doing so in a loop.
std::span<const ColliderId> PhysicsWorld::Colliders(BodyId id) const {
    const BodyRecord* body = Find(id);
    return body ? std::span<const ColliderId>(body->colliders) : std::span<const ColliderId>();
}

// Recomputes what Bullet needs from the records: compound children, mass centre, inertia, material
// and filter. The object origin stays where it is even when the mass centre moves. It expects the
// Bullet pose and r.centerOfMass to agree on entry.
void PhysicsWorld::RebuildBody(BodyRecord& r) {
    btRigidBody& body = *r.body;
    // Must be read with the old mass centre, before center replaces it below.
    const btTransform origin = body.getWorldTransform() * Offset(-r.centerOfMass);

    while (r.root->getNumChildShapes() > 0) r.root->removeChildShapeByIndex(r.root->getNumChildShapes() - 1);
    r.childColliders.clear();

    float totalVolume = 0.0f;
    Vec3 weighted;
    for (ColliderId id : r.colliders) {
        const ColliderRecord* c = Find(id);
        if (!c->enabled || c->desc.isTrigger) continue;
        totalVolume += c->volume;
        weighted += c->centre * c->volume;
        // Filled in the same order as the children added below, so a child index reported by
        // Bullet is also an index into this list.
        r.childColliders.push_back(id);
    }
    Vec3 center = r.centerOfMass;
    // Average of the collider centres weighted by volume, unless SetCenterOfMass has fixed one.
    // Volumes 1 at x = 0 and 3 at x = 4 give (0 + 12) / 4 = 3. With no volume the centre falls
    // back to the object origin.
    if (!r.centerOfMassSet) center = totalVolume > 0.0f ? weighted / totalVolume : Vec3::Zero();

    btVector3 inertia(0, 0, 0);
    std::uint32_t group = 0;
    std::uint32_t mask = 0;
    for (ColliderId id : r.childColliders) {
        const ColliderRecord* c = Find(id);
        const btQuaternion rotation = ToBt(c->desc.localRotation);
        // Bullet takes the compound's origin as the mass centre, so children are placed relative
        // to it: with the centre at 3, shapes at 0 and 4 go to -3 and 1. That is why this loop has
        // to wait for the final centre.
        r.root->addChildShape(btTransform(rotation, ToBt(c->desc.localPosition - center)), c->shape.get());
        // The body's filter is the union over its children, so a solid pair may pass the
        // broadphase on the strength of one child. ChildPairFilter then rejects the child pairs
        // whose own layers do not collide.
        group |= 1u << c->desc.layer;
        mask |= layers_.CollisionMask(c->desc.layer);

        // Mass is shared out by volume: 8 kg over volumes 1 and 3 gives 2 kg and 6 kg.
        const float m = totalVolume > 0.0f ? r.mass * c->volume / totalVolume : 0.0f;
        const btVector3 own = ToBt(UnitInertia(c->desc) * m);
        const btMatrix3x3 basis(rotation);
        const btVector3 d = ToBt(c->centre - center);
        for (int k = 0; k < 3; ++k) {
            const btVector3 row = basis.getRow(k);
            // Diagonal of R * I * R^T, the child's inertia turned into the body axes. Off-diagonal
            // terms are not kept, since Bullet takes a diagonal local inertia.
            inertia[k] += row.x() * row.x() * own.x() + row.y() * row.y() * own.y() + row.z() * row.z() * own.z();
            // Parallel axis term. Masses of 2 and 6 at x offsets -3 and 1 add nothing about x, and
            // 2 * 9 + 6 * 1 = 24 about y and z.
            inertia[k] += m * (d.length2() - d[k] * d[k]);
        }
    }
    r.root->recalculateLocalAabb();
    if (r.childColliders.empty()) inertia = btVector3(1, 1, 1) * (0.1f * r.mass);
    // Bullet reads a zero inertia component as infinite, which would stop the body from turning
    // about that axis; the small floor prevents it.
    for (int k = 0; k < 3; ++k) inertia[k] = std::max(inertia[k], btScalar(1e-6f) * r.mass);
    r.centerOfMass = center;
    r.localInertia = FromBt(inertia);

    if (!r.childColliders.empty()) {
        // The first enabled solid collider in creation order supplies the material for the whole
        // body. With frictions 0.2 and 0.9 in that order, the body gets 0.2.
        const ColliderRecord* first = Find(r.childColliders.front());
        body.setFriction(first->desc.material.friction);
        body.setRestitution(first->desc.material.bounciness);
    }

    ApplyMotionType(r);
    // Puts the object origin back in place under the new centre: an unrotated origin at x = 10
    // with the centre at 3 gives a Bullet pose at x = 13.
    const btTransform pose = origin * Offset(center);
    body.setWorldTransform(pose);
    // Moved along as well, so the shift of the mass centre is not taken for motion between two
    // poses.
    body.setInterpolationWorldTransform(pose);
    body.updateInertiaTensor();

    // The filter bits are fixed when a body is added, so a change means adding it again. Otherwise
    // it is enough to drop contacts cached for the old children and refresh the bounding box.
    if (group != r.group || mask != r.mask) {
        r.group = group;
        r.mask = mask;
        UpdateFilter(r);
    } else {
        CleanPairs(body);
        world_->updateSingleAabb(&body);
    }
    SyncTriggers(r);
}

void PhysicsWorld::ApplyMotionType(BodyRecord& r) {
    btRigidBody& body = *r.body;
    // Taken before setMassProps, which sets Bullet's static flag for mass 0. Writing these flags
    // back after the switch clears it again for kinematic bodies.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    switch (r.type) {
        case BodyType::Static:
            body.setMassProps(0, btVector3(0, 0, 0));
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            break;
        case BodyType::Kinematic:
            body.setMassProps(0, btVector3(0, 0, 0));
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyType::Dynamic:
            body.setMassProps(r.mass, ToBt(r.localInertia));
            // The forced call is needed because Bullet's plain setActivationState does not leave
            // DISABLE_DEACTIVATION, so a formerly kinematic body could never sleep.
            body.forceActivationState(r.sleepAllowed ? ACTIVE_TAG : DISABLE_DEACTIVATION);
            body.activate(true);
            break;
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    // Comes after the mass is set because Bullet stores gravity as a force, acceleration times
    // mass.
    ApplyGravity(r);
}

// The flag matters as much as the value: without it Bullet writes the world gravity into the body
// when it is added again or when the world's gravity changes.
void PhysicsWorld::ApplyGravity(BodyRecord& r) {
    btRigidBody& body = *r.body;
    if (r.type == BodyType::Dynamic && r.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::UpdateFilter(BodyRecord& r) {
    // Re-adding drops every cached pair at once, so the new filter holds from the next step.
    const int state = r.body->getActivationState();
    world_->removeRigidBody(r.body.get());
    world_->addRigidBody(r.body.get(), static_cast<int>(r.group), static_cast<int>(r.mask));
    // Adding the body may change its activation state, so the saved one is restored. A static body
    // keeps the sleeping state Bullet gives it on adding.
    if (r.type != BodyType::Static) r.body->forceActivationState(state);
    ApplyGravity(r);
}

// Frees the contact data cached for the object's pairs but keeps the pairs themselves, so contacts
// are worked out afresh in the next step. An object that is not in the world has no proxy and is
// left alone.
void PhysicsWorld::CleanPairs(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    }
}

// Does nothing for a trigger already in the world or disabled, so callers may repeat it. The
// Bullet objects are made on first use and kept when the trigger is taken out again.
void PhysicsWorld::AddTriggerToWorld(ColliderRecord& c, BodyRecord& body) {
    if (c.triggerInWorld || !c.enabled) return;
    if (!c.triggerRoot) {
        c.triggerRoot = std::make_unique<btCompoundShape>(false, 1);
        c.triggerRoot->addChildShape(btTransform::getIdentity(), c.shape.get());
        c.triggerObject = std::make_unique<btCollisionObject>();
        c.triggerObject->setCollisionShape(c.triggerRoot.get());
        c.triggerObject->setUserPointer(&c.tag);
        // Keeps the trigger from being tested against its own body, which it usually overlaps.
        // Other triggers of that body are dropped later, in CollectContacts.
        c.triggerObject->setIgnoreCollisionCheck(body.body.get(), true);
    }
    // Overlaps still produce contact points for CollectContacts, but the solver does not push
    // anything apart.
    int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    c.triggerObject->setCollisionFlags(flags);
    // Bullet skips a pair when both objects are inactive. Keeping the trigger of a moving body
    // awake lets it still detect bodies that have gone to sleep.
    c.triggerObject->forceActivationState(body.type == BodyType::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    const btTransform origin = body.body->getWorldTransform() * Offset(-body.centerOfMass);
    c.triggerObject->setWorldTransform(
        origin * btTransform(ToBt(c.desc.localRotation), ToBt(c.desc.localPosition)));
    // A trigger is filtered by its own layer alone and not by the body's union; layer 4 gives
    // group 16.
    world_->addCollisionObject(c.triggerObject.get(), static_cast<int>(1u << c.desc.layer),
                               static_cast<int>(layers_.CollisionMask(c.desc.layer)));
    c.triggerInWorld = true;
}

void PhysicsWorld::RemoveTriggerFromWorld(ColliderRecord& c) {
    if (!c.triggerInWorld) return;
    world_->removeCollisionObject(c.triggerObject.get());
    c.triggerInWorld = false;
}

// The broadphase fixes group and mask when an object is added, so a new filter means taking it out
// and adding it again. Call it only for a trigger that is in the world, or this will put it there
// if it is enabled.
void PhysicsWorld::UpdateTriggerFilter(ColliderRecord& c) {
    BodyRecord& body = *Find(c.body);
    RemoveTriggerFromWorld(c);
    AddTriggerToWorld(c, body);
}

// Needed after each change of the body's pose, since Bullet knows no link between the two objects.
// The trigger pose is object origin times the collider's local pose, independent of the mass
// centre.
void PhysicsWorld::SyncTriggers(const BodyRecord& r) {
    if (!r.hasTriggers) return;
    const btTransform origin = r.body->getWorldTransform() * Offset(-r.centerOfMass);
    for (ColliderId id : r.colliders) {
        ColliderRecord* c = Find(id);
        if (c == nullptr || !c->triggerInWorld) continue;
        c->triggerObject->setWorldTransform(
            origin * btTransform(ToBt(c->desc.localRotation), ToBt(c->desc.localPosition)));
        // Bullet would otherwise refresh this box only during the next step.
        world_->updateSingleAabb(c->triggerObject.get());
    }
}

// Subtracts the rotated mass centre from Bullet's position. Unrotated at (5, 2, 0) with a local
// centre of (0, 1, 0), the origin is (5, 1, 0).
Vec3 PhysicsWorld::Position(BodyId id) const {
    const BodyRecord* r = Find(id);
    if (r == nullptr) return {};
    const btTransform& t = r->body->getWorldTransform();
    return FromBt(t.getOrigin() - t.getBasis() * ToBt(r->centerOfMass));
}

Quat PhysicsWorld::Rotation(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? FromBt(r->body->getWorldTransform().getRotation()) : Quat::Identity();
}

// Converts an origin pose to Bullet's mass centre pose, then either applies it at once or stores
// it as the target for the next step. Teleporting leaves the velocities as they are. Callers check
// that the pose is finite.
void PhysicsWorld::SetOriginTransform(BodyRecord& r, const Vec3& position, const Quat& rotation, bool teleport) {
    const btTransform pose = btTransform(ToBtUnit(rotation), ToBt(position)) * Offset(r.centerOfMass);
    if (teleport) {
        r.body->setWorldTransform(pose);
        r.body->setInterpolationWorldTransform(pose);
        // A target left pending would pull the body away from its new place in the next step.
        r.hasKinematicTarget = false;
        world_->updateSingleAabb(r.body.get());
        if (r.type != BodyType::Static) r.body->activate(true);
        SyncTriggers(r);
    } else {
        r.kinematicTarget = pose;
        r.hasKinematicTarget = true;
    }
}

bool PhysicsWorld::Teleport(BodyId id, const Vec3& position, const Quat& rotation) {
    BodyRecord* r = Find(id);
    if (r == nullptr) return false;
    if (!IsFinite(position) || !IsFinite(rotation)) {
        spdlog::warn("physics: ignored a teleport to a non-finite pose");
        return false;
    }
    SetOriginTransform(*r, position, rotation, true);
    return true;
}

bool PhysicsWorld::Teleport(BodyId id, const Vec3& position) { return Teleport(id, position, Rotation(id)); }

// A kinematic body gets a target, and FlushForces turns the distance into a velocity that can push
// others. Other types are teleported, with no velocity derived from the move.
bool PhysicsWorld::MovePosition(BodyId id, const Vec3& position) {
    BodyRecord* r = Find(id);
    if (r == nullptr || !IsFinite(position)) return false;
    if (r->type != BodyType::Kinematic) return Teleport(id, position);
    // Takes the rotation already pending, so MovePosition and MoveRotation before the same step
    // combine in either order instead of the later one undoing the first.
    const Quat rotation = r->hasKinematicTarget ? FromBt(r->kinematicTarget.getRotation()) : Rotation(id);
    SetOriginTransform(*r, position, rotation, false);
    return true;
}

bool PhysicsWorld::MoveRotation(BodyId id, const Quat& rotation) {
    BodyRecord* r = Find(id);
    if (r == nullptr || !IsFinite(rotation)) return false;
    if (r->type != BodyType::Kinematic) return Teleport(id, Position(id), rotation);
    Vec3 position = Position(id);
    if (r->hasKinematicTarget) {
        const btTransform& t = r->kinematicTarget;
        // The stored target is a mass centre pose, so it is turned back into an origin position
        // before SetOriginTransform adds the offset again.
        position = FromBt(t.getOrigin() - t.getBasis() * ToBt(r->centerOfMass));
    }
    SetOriginTransform(*r, position, rotation, false);
    return true;
}

// Goes through a rebuild because the inertia scales with the mass. For a static or kinematic body
// the value is only stored, since Bullet is given mass 0 for these.
bool PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRecord* r = Find(id);
    if (r == nullptr) return false;
    if (!ValidPositive(mass)) {
        spdlog::warn("physics: ignored mass {} (must be finite and above 0)", mass);
        return false;
    }
    r->mass = mass;
    RebuildBody(*r);
    return true;
}

float PhysicsWorld::Mass(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? r->mass : 0.0f;
}

bool PhysicsWorld::SetCenterOfMass(BodyId id, const Vec3& localCenter) {
    BodyRecord* r = Find(id);
    if (r == nullptr || !IsFinite(localCenter)) return false;
    // Pose and centre have to change together, because RebuildBody combines them to find the
    // origin. Moving the centre from 0 to x = 1 on a body at x = 10 sets the pose to 11, from
    // which the rebuild gets 11 - 1 = 10.
    const btTransform origin = r->body->getWorldTransform() * Offset(-r->centerOfMass);
    r->body->setWorldTransform(origin);
    r->centerOfMass = localCenter;
    r->centerOfMassSet = true;
    // RebuildBody reads the origin back through the new offset.
    r->body->setWorldTransform(origin * Offset(localCenter));
    RebuildBody(*r);
    return true;
}

bool PhysicsWorld::ResetCenterOfMass(BodyId id) {
    BodyRecord* r = Find(id);
    if (r == nullptr) return false;
    r->centerOfMassSet = false;
    RebuildBody(*r);
    return true;
}

Vec3 PhysicsWorld::CenterOfMass(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? r->centerOfMass : Vec3{};
}
Vec3 PhysicsWorld::WorldCenterOfMass(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? FromBt(r->body->getWorldTransform().getOrigin()) : Vec3{};
}
// Diagonal inertia about the mass centre in the body's axes. It comes from the record, so a
// kinematic body still reports a value although Bullet holds zero for it.
Vec3 PhysicsWorld::InertiaTensor(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? r->localInertia : Vec3{};
}

// Velocity of the mass centre. Impulses and velocity changes added since the last step are not in
// it until FlushForces applies them.
Vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? FromBt(r->body->getLinearVelocity()) : Vec3{};
}
Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? FromBt(r->body->getAngularVelocity()) : Vec3{};
}
bool PhysicsWorld::SetLinearVelocity(BodyId id, const Vec3& v) {
    BodyRecord* r = Find(id);
    if (r == nullptr || r->type != BodyType::Dynamic || !IsFinite(v)) return false;
    r->body->setLinearVelocity(ToBt(v));
    r->body->activate(true);
    return true;
}
bool PhysicsWorld::SetAngularVelocity(BodyId id, const Vec3& w) {
    BodyRecord* r = Find(id);
    if (r == nullptr || r->type != BodyType::Dynamic || !IsFinite(w)) return false;
    btVector3 bw = ToBt(w);
    // Scales the vector down to the limit and keeps its axis.
    if (bw.length() > r->maxAngularSpeed) bw *= r->maxAngularSpeed / bw.length();
    r->body->setAngularVelocity(bw);
    r->body->activate(true);
    return true;
}
// Adds the spin's share, w x r, with r measured from the mass centre. Turning at 2 rad/s about z,
// a point 3 m along x moves at 6 m/s along y.
Vec3 PhysicsWorld::PointVelocity(BodyId id, const Vec3& worldPoint) const {
    const BodyRecord* r = Find(id);
    if (r == nullptr || !IsFinite(worldPoint)) return {};
    const btRigidBody& b = *r->body;
    return FromBt(b.getLinearVelocity() + b.getAngularVelocity().cross(ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

// Gathers the push in the record until the next FlushForces, so several calls add up. For 2 kg and
// a step of 0.02 s, a value of 10 changes the speed by 0.1 as Force, 0.2 as Acceleration, 5 as
// Impulse and 10 as VelocityChange.
bool PhysicsWorld::AddForce(BodyId id, const Vec3& force, ForceMode mode) {
    BodyRecord* r = Find(id);
    if (r == nullptr || r->type != BodyType::Dynamic) return false;
    if (!IsFinite(force)) {
        spdlog::warn("physics: ignored a non-finite force");
        return false;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: r->force += f; break;
        case ForceMode::Acceleration: r->force += f * r->mass; break;
        case ForceMode::Impulse: r->deltaLinear += f / r->mass; break;
        case ForceMode::VelocityChange: r->deltaLinear += f; break;
    }
    // FlushForces discards what was gathered for an inactive body, so without waking it the push
    // would be lost.
    r->body->activate(true);
    return true;
}

// Turned into world axes with the rotation at the time of the call; rotating the body before the
// step does not turn the force with it.
bool PhysicsWorld::AddRelativeForce(BodyId id, const Vec3& localForce, ForceMode mode) {
    const BodyRecord* r = Find(id);
    if (r == nullptr || !IsFinite(localForce)) return false;
    return AddForce(id, FromBt(r->body->getWorldTransform().getBasis() * ToBt(localForce)), mode);
}

bool PhysicsWorld::AddForceAtPosition(BodyId id, const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    BodyRecord* r = Find(id);
    if (r == nullptr || r->type != BodyType::Dynamic) return false;
    if (!IsFinite(force) || !IsFinite(worldPoint)) {
        spdlog::warn("physics: ignored a non-finite force or point");
        return false;
    }
    // The lever arm starts at the mass centre, not the object origin. An arm of (1, 0, 0) with a
    // force of (0, 10, 0) gives a torque of (0, 0, 10), and a push through the centre gives none.
    const btVector3 arm = ToBt(worldPoint) - r->body->getCenterOfMassPosition();
    AddForce(id, force, mode);
    return AddTorque(id, FromBt(arm.cross(ToBt(force))), mode);
}

bool PhysicsWorld::AddTorque(BodyId id, const Vec3& torque, ForceMode mode) {
    BodyRecord* r = Find(id);
    if (r == nullptr || r->type != BodyType::Dynamic) return false;
    if (!IsFinite(torque)) {
        spdlog::warn("physics: ignored a non-finite torque");
        return false;
    }
    const btVector3 t = ToBt(torque);
    btRigidBody& b = *r->body;
    switch (mode) {
        case ForceMode::Force: r->torque += t; break;
        // Converted to a torque here so that it can share one accumulator with Force; the inertia
        // used is that of the current rotation.
        case ForceMode::Acceleration: r->torque += InertiaWorld(b, t); break;
        case ForceMode::Impulse: r->deltaAngular += b.getInvInertiaTensorWorld() * t; break;
        // FlushForces applies the angular factor again, which changes nothing, as
        // SetFreezeRotation sets its components to 0 or 1.
        case ForceMode::VelocityChange: r->deltaAngular += t * b.getAngularFactor(); break;
    }
    b.activate(true);
    return true;
}

bool PhysicsWorld::AddRelativeTorque(BodyId id, const Vec3& localTorque, ForceMode mode) {
    const BodyRecord* r = Find(id);
    if (r == nullptr || !IsFinite(localTorque)) return false;
    return AddTorque(id, FromBt(r->body->getWorldTransform().getBasis() * ToBt(localTorque)), mode);
}

// Pushes the mass centre away from the blast, with strength falling off linearly to zero at the
// radius: 100 at 4 m of 10 m gives 60. A radius of 0 or less means full strength at any distance.
// Returns false for a body out of reach.
bool PhysicsWorld::AddExplosionForce(BodyId id, float force, const Vec3& position, float radius,
                                     float upwardsModifier, ForceMode mode) {
    const BodyRecord* r = Find(id);
    if (r == nullptr || r->type != BodyType::Dynamic) return false;
    if (!std::isfinite(force) || !IsFinite(position) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
        spdlog::warn("physics: ignored a non-finite explosion");
        return false;
    }
    const Vec3 center = WorldCenterOfMass(id);
    const float distance = Distance(center, position);
    if (radius > 0.0f && distance > radius) return false;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The modifier lowers the blast point for the direction only, giving the push some lift, while
    // the falloff keeps using the real position. If the two points coincide there is no direction,
    // so the push goes straight up.
    Vec3 direction = center - (position - Vec3::Up() * upwardsModifier);
    direction = direction.SqrLength() > 1e-12f ? direction / direction.Length() : Vec3::Up();
    return AddForce(id, direction * (force * falloff), mode);
}

// Only the record changes; FlushForces reads it in the next step, so the body need not be touched
// or woken.
bool PhysicsWorld::SetLinearDamping(BodyId id, float perSecond) {
    BodyRecord* r = Find(id);
    if (r == nullptr || !ValidNonNegative(perSecond)) return false;
    r->linearDamping = perSecond;
    return true;
}
bool PhysicsWorld::SetAngularDamping(BodyId id, float perSecond) {
    BodyRecord* r = Find(id);
    if (r == nullptr || !ValidNonNegative(perSecond)) return false;
    r->angularDamping = perSecond;
    return true;
}
bool PhysicsWorld::SetMaxAngularSpeed(BodyId id, float radiansPerSecond) {
    BodyRecord* r = Find(id);
    if (r == nullptr || !ValidPositive(radiansPerSecond)) return false;
    r->maxAngularSpeed = radiansPerSecond;
    return true;
}
bool PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    BodyRecord* r = Find(id);
    if (r == nullptr) return false;
    r->useGravity = useGravity;
    ApplyGravity(*r);
    return true;
}
// Switches between kinematic and dynamic; a static body is refused. Pending forces and targets are
// dropped, as they were meant for the former type. Becoming kinematic also stops the body, while
// becoming dynamic leaves its velocities alone.
bool PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    BodyRecord* r = Find(id);
    if (r == nullptr || r->type == BodyType::Static) return false;
    const BodyType type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (r->type == type) return true;
    r->type = type;
    r->hasKinematicTarget = false;
    r->force = r->torque = r->deltaLinear = r->deltaAngular = btVector3(0, 0, 0);
    if (kinematic) {
        r->body->setLinearVelocity(btVector3(0, 0, 0));
        r->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    r->body->setInterpolationWorldTransform(r->body->getWorldTransform());
    ApplyMotionType(*r);
    // Contacts cached under the former type are dropped so that the next step builds them anew.
    CleanPairs(*r->body);
    return true;
}
bool PhysicsWorld::IsKinematic(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r != nullptr && r->type == BodyType::Kinematic;
}
bool PhysicsWorld::SetSleepAllowed(BodyId id, bool allowed) {
    BodyRecord* r = Find(id);
    if (r == nullptr) return false;
    r->sleepAllowed = allowed;
    if (r->type == BodyType::Dynamic) r->body->forceActivationState(allowed ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    return true;
}
// Counts a body as sleeping once Bullet has put it to sleep; one that merely wants to deactivate
// is still awake.
bool PhysicsWorld::IsSleeping(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r != nullptr && r->type == BodyType::Dynamic && r->body->getActivationState() == ISLAND_SLEEPING;
}
bool PhysicsWorld::WakeUp(BodyId id) {
    BodyRecord* r = Find(id);
    if (r == nullptr || r->type == BodyType::Static) return false;
    r->body->activate(true);
    return true;
}
// The factor applies to world axes, not the body's own. It is held on the Bullet body and not in
// the record.
bool PhysicsWorld::SetFreezeRotation(BodyId id, bool x, bool y, bool z) {
    BodyRecord* r = Find(id);
    if (r == nullptr) return false;
    r->body->setAngularFactor(btVector3(x ? 0 : 1, y ? 0 : 1, z ? 0 : 1));
    return true;
}

// Hands the gathered input to Bullet right before the step and records the velocities and centre
// that CollectContacts uses for contact speeds.
void PhysicsWorld::FlushForces(BodyRecord& r, float dt) {
    btRigidBody& b = *r.body;
    if (r.type == BodyType::Kinematic) {
        btTransform target = b.getWorldTransform();
        if (r.hasKinematicTarget) {
            target = r.kinematicTarget;
            r.hasKinematicTarget = false;
        }
        btVector3 linear, angular;
        // Velocity that covers the way to the target in one step: 0.1 m in 0.02 s is 5 m/s.
        // Without a target both poses are equal and it is zero.
        btTransformUtil::calculateVelocity(b.getWorldTransform(), target, dt, linear, angular);
        // Bullet derives the kinematic velocity from the interpolation pose to this one.
        b.setInterpolationWorldTransform(b.getWorldTransform());
        // Comes after the interpolation pose has taken the old transform; the other way round,
        // Bullet would see two equal poses and no motion.
        b.setWorldTransform(target);
        r.stepLinearVelocity = linear;
        r.stepAngularVelocity = angular;
        r.stepCenter = b.getWorldTransform().getOrigin();
        return;
    }
    if (r.type == BodyType::Static) {
        r.stepLinearVelocity = r.stepAngularVelocity = btVector3(0, 0, 0);
        r.stepCenter = b.getWorldTransform().getOrigin();
        return;
    }
    if (b.isActive()) {
        // Velocity changes are added before the damping, so they are damped too. Dividing instead
        // of subtracting cannot reverse the motion, however large the damping: 10 m/s with damping
        // 5 and dt 0.02 becomes 10 / 1.1, about 9.09.
        btVector3 v = (b.getLinearVelocity() + r.deltaLinear * b.getLinearFactor()) / (1.0f + dt * r.linearDamping);
        btVector3 w = (b.getAngularVelocity() + r.deltaAngular * b.getAngularFactor()) / (1.0f + dt * r.angularDamping);
        const btScalar speed = w.length();
        if (speed > r.maxAngularSpeed) w *= r.maxAngularSpeed / speed;
        b.setLinearVelocity(v);
        b.setAngularVelocity(w);
        b.applyCentralForce(r.force);
        b.applyTorque(r.torque);
    }
    // Cleared even when the body is inactive, so nothing old is applied when it wakes.
    r.force = r.torque = r.deltaLinear = r.deltaAngular = btVector3(0, 0, 0);
    // Includes impulses and damping, but not yet the effect of this step's forces and gravity,
    // which Bullet integrates during the step.
    r.stepLinearVelocity = b.getLinearVelocity();
    r.stepAngularVelocity = b.getAngularVelocity();
    r.stepCenter = b.getCenterOfMassPosition();
}

// Torques and contacts can push the spin past the limit during the step, so it is clamped once
// more. Triggers then follow the body to its new pose.
void PhysicsWorld::AfterStep(BodyRecord& r) {
    if (r.type == BodyType::Dynamic) {
        btRigidBody& b = *r.body;
        btVector3 w = b.getAngularVelocity();
        const btScalar speed = w.length();
        if (speed > r.maxAngularSpeed) {
            w *= r.maxAngularSpeed / speed;
            b.setAngularVelocity(w);
        }
    }
    if (r.type != BodyType::Static) SyncTriggers(r);
}

void PhysicsWorld::Step(float dt) {
    // Stepping from a handler would change the tracker's events while DispatchContacts is still
    // going through them.
    if (dispatching_) {
        spdlog::warn("physics: Step called from a contact handler, ignored");
        return;
    }
    if (!std::isfinite(dt) || dt <= 0.0f) return;
    lastStep_ = dt;
    for (auto& slot : bodies_) {
        if (!slot.record) continue;
        FlushForces(*slot.record, dt);
        // FlushForces has just put the body at its target, so its triggers have to follow before
        // Bullet looks for overlaps.
        if (slot.record->type == BodyType::Kinematic) SyncTriggers(*slot.record);
    }
    // One step of exactly dt: no interpolation, no sub-steps.
    world_->stepSimulation(dt, 0, dt);
    for (auto& slot : bodies_) {
        if (slot.record) AfterStep(*slot.record);
    }
    CollectContacts();
}

// Finds the collider behind one side of a contact. A trigger's tag names it directly, while a body
// needs the child index, which matches childColliders. Null means the contact cannot be assigned,
// and CollectContacts skips it.
const ColliderRecord* PhysicsWorld::ResolveCollider(const btCollisionObject* object, int childIndex) const {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (tag == nullptr || tag->bodySlot >= bodies_.size()) return nullptr;
    if (tag->colliderSlot != kNoSlot) return colliders_[tag->colliderSlot].record.get();
    const BodyRecord* body = bodies_[tag->bodySlot].record.get();
    if (body == nullptr || body->childColliders.empty()) return nullptr;
    // A single child is unambiguous (meshes report triangle indices instead of children).
    if (body->childColliders.size() == 1) return Find(body->childColliders.front());
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body->childColliders.size()) return nullptr;
    return Find(body->childColliders[static_cast<std::size_t>(childIndex)]);
}

// Turns Bullet's contact manifolds into RawContact entries for the tracker. Pairs within one body
// and pairs of two triggers are left out.
void PhysicsWorld::CollectContacts() {
    tracker_.BeginStep();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const auto* tag0 = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
        const auto* tag1 = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
        if (tag0 == nullptr || tag1 == nullptr || tag0->bodySlot == tag1->bodySlot) continue;
        const BodyRecord* b0 = bodies_[tag0->bodySlot].record.get();
        const BodyRecord* b1 = bodies_[tag1->bodySlot].record.get();
        if (b0 == nullptr || b1 == nullptr) continue;
        const bool trigger0 = tag0->colliderSlot != kNoSlot;
        const bool trigger1 = tag1->colliderSlot != kNoSlot;
        if (trigger0 && trigger1) continue;
        const bool trigger = trigger0 || trigger1;
        // A trigger pair counts unless both bodies are static, so a kinematic body passing a
        // static trigger is reported. A solid pair needs a dynamic side, so a kinematic door
        // against a static wall is not.
        if (trigger ? (b0->type == BodyType::Static && b1->type == BodyType::Static)
                    : (!b0->IsDynamic() && !b1->IsDynamic())) {
            continue;
        }
        const btScalar touch = trigger ? kTriggerTouchDistance : kSolidTouchDistance;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet keeps points in a manifold while the shapes are still slightly apart, so
            // having points does not mean touching.
            if (pt.getDistance() > touch) continue;
            const ColliderRecord* c0 = ResolveCollider(m->getBody0(), pt.m_index0);
            const ColliderRecord* c1 = ResolveCollider(m->getBody1(), pt.m_index1);
            if (c0 == nullptr || c1 == nullptr || !c0->enabled || !c1->enabled) continue;
            // Orders the sides by handle, so a pair comes out the same way round in each step
            // whichever order Bullet uses. Colliders in slots 7 and 3 give 3 as side a.
            const bool swap = c1->id < c0->id;
            const ColliderRecord* ca = swap ? c1 : c0;
            const ColliderRecord* cb = swap ? c0 : c1;
            const BodyRecord* ba = swap ? b1 : b0;
            const BodyRecord* bb = swap ? b0 : b1;
            RawContact raw;
            raw.a = ca->id;
            raw.b = cb->id;
            raw.bodyA = ba->id;
            raw.bodyB = bb->id;
            raw.ownerA = ca->desc.owner;
            raw.ownerB = cb->desc.owner;
            raw.trigger = trigger;
            raw.aIsTrigger = ca->desc.isTrigger;
            if (!trigger) {
                const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
                // Bullet's normal points from body 1 towards body 0, the way side 0 is pushed. It
                // is negated when side a is body 1.
                const btVector3 normalOn0 = pt.m_normalWorldOnB;
                raw.point = FromBt(point);
                raw.normalOnA = FromBt(swap ? -normalOn0 : normalOn0);
                raw.separation = pt.getDistance();
                raw.impulse = pt.getAppliedImpulse();
                const auto velocityAt = [&](const BodyRecord* body) {
                    // Speed at the contact point from the values FlushForces saved, because the
                    // solver has already changed the live velocities.
                    return FromBt(body->stepLinearVelocity + body->stepAngularVelocity.cross(point - body->stepCenter));
                };
                raw.velocityA = velocityAt(ba);
                raw.velocityB = velocityAt(bb);
            }
            tracker_.Add(raw);
            // An overlap carries no points or impulses, so one touching point settles it.
            if (trigger) break;
        }
    }
    tracker_.EndStep();
    pendingDispatch_ = true;
}

// Delivers the events of the last collected step once, collisions before triggers. A second call
// does nothing until Step has run again, and a call from inside a handler returns at once.
void PhysicsWorld::DispatchContacts() {
    if (!pendingDispatch_ || dispatching_) return;
    pendingDispatch_ = false;
    dispatching_ = true;
    // Clears the flag even if a handler throws; otherwise later calls to Step and DispatchContacts
    // would be refused for good.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{dispatching_};
    // Handlers may remove bodies: each event is checked against live handles first.
    for (const CollisionEvent& e : tracker_.CollisionEvents()) {
        if (IsAlive(e.collider) && IsAlive(e.otherCollider)) collisions_.Invoke(e);
    }
    for (const TriggerEvent& e : tracker_.TriggerEvents()) {
        if (IsAlive(e.collider) && IsAlive(e.otherCollider)) triggers_.Invoke(e);
    }
}

}  // namespace engine::physics
