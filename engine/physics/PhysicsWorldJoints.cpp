/*
 * Joins two bodies, or one body and the world, with Bullet constraints, and takes them apart
 * again. The Add methods check their input and build the constraint, then StoreJoint puts it in a
 * slot, in the Bullet world and in the joint list of each joined body. RemoveJoint undoes those
 * steps.
 */
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include "engine/math/MathUtil.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {

// Without a second record the joint is tied to Bullet's shared immovable body, so the constraint
// always has two ends.
btRigidBody& Other(BodyRecord* b) { return b ? *b->body : btTypedConstraint::getFixedBody(); }

}  // namespace

JointId PhysicsWorld::StoreJoint(BodyRecord& a, BodyRecord* b, std::unique_ptr<btTypedConstraint> constraint,
                                 bool hinge) {
    std::uint32_t index;
    if (!freeJoints_.empty()) {
        index = freeJoints_.back();
        freeJoints_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(joints_.size());
        joints_.emplace_back();
    }
    auto& slot = joints_[index];
    slot.record = std::make_unique<JointRecord>();
    JointRecord& j = *slot.record;
    // The id carries the slot's generation, which RemoveJoint raises, so an old id differs from
    // that of a later joint in the same slot.
    j.id = JointId{index, slot.generation};
    j.a = a.id;
    j.b = b ? b->id : BodyId{};
    j.hinge = hinge;
    j.constraint = std::move(constraint);
    // Joined bodies do not collide with each other, as in the common engine.
    world_->addConstraint(j.constraint.get(), true);
    a.joints.push_back(j.id);
    if (b) b->joints.push_back(j.id);
    a.body->activate(true);
    return j.id;
}

JointId PhysicsWorld::AddFixedJoint(BodyId aId, BodyId bId) {
    BodyRecord* a = Find(aId);
    BodyRecord* b = bId.IsNull() ? nullptr : Find(bId);
    // A given id that finds no body is refused; only a null id means the world.
    if (a == nullptr || (!bId.IsNull() && b == nullptr) || a == b) return {};
    btRigidBody& rb = Other(b);
    // Frame A is a's own origin, so this is a's current pose seen from the other body, and the
    // joint holds that pose. With no rotation, a at x = 5 and b at x = 2 give x = 3.
    const btTransform frameB = rb.getWorldTransform().inverse() * a->body->getWorldTransform();
    return StoreJoint(*a, b, std::make_unique<btFixedConstraint>(*a->body, rb, btTransform::getIdentity(), frameB),
                      false);
}

JointId PhysicsWorld::AddHingeJoint(BodyId aId, BodyId bId, const Vec3& worldAnchor, const Vec3& worldAxis,
                                    HingeLimits limits) {
    BodyRecord* a = Find(aId);
    BodyRecord* b = bId.IsNull() ? nullptr : Find(bId);
    if (a == nullptr || (!bId.IsNull() && b == nullptr) || a == b) return {};
    if (!IsFinite(worldAnchor) || !IsFinite(worldAxis) || worldAxis.SqrLength() < 1e-12f) {
        spdlog::warn("physics: ignored a hinge with a non-finite anchor or a zero axis");
        return {};
    }
    btRigidBody& rb = Other(b);
    const btTransform& ta = a->body->getWorldTransform();
    const btTransform& tb = rb.getWorldTransform();
    const btVector3 anchor = ToBt(worldAnchor);
    const btVector3 axis = ToBt(worldAxis.Normalized());
    // Anchor and axis become local to each body. The transpose of a rotation is its inverse, and a
    // direction takes no translation.
    auto hinge = std::make_unique<btHingeConstraint>(*a->body, rb, ta.inverse() * anchor, tb.inverse() * anchor,
                                                     ta.getBasis().transpose() * axis,
                                                     tb.getBasis().transpose() * axis);
    if (limits.enabled && std::isfinite(limits.minDegrees) && std::isfinite(limits.maxDegrees)) {
        hinge->setLimit(limits.minDegrees * kDegToRad, limits.maxDegrees * kDegToRad);
    }
    return StoreJoint(*a, b, std::move(hinge), true);
}

void PhysicsWorld::RemoveJoint(JointId id) {
    JointRecord* j = Find(id);
    if (j == nullptr) return;
    // Bullet holds a raw pointer, so the constraint leaves the world before the record that owns
    // it is destroyed.
    world_->removeConstraint(j->constraint.get());
    if (BodyRecord* a = Find(j->a)) {
        std::erase(a->joints, id);
        a->body->activate(true);
    }
    if (BodyRecord* b = Find(j->b)) {
        std::erase(b->joints, id);
        b->body->activate(true);
    }
    auto& slot = joints_[id.index];
    slot.record.reset();
    ++slot.generation;
    freeJoints_.push_back(id.index);
}

bool PhysicsWorld::SetJointEnabled(JointId id, bool enabled) {
    JointRecord* j = Find(id);
    if (j == nullptr) return false;
    j->constraint->setEnabled(enabled);
    if (BodyRecord* a = Find(j->a)) a->body->activate(true);
    return true;
}

float PhysicsWorld::HingeAngle(JointId id) const {
    const JointRecord* j = Find(id);
    // The flag makes the cast below valid: only AddHingeJoint stores true.
    if (j == nullptr || !j->hinge) return 0.0f;
    return static_cast<btHingeConstraint*>(j->constraint.get())->getHingeAngle() * kRadToDeg;
}

}  // namespace engine::physics
