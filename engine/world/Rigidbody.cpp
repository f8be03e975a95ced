/*
 * Keeps a component's physics settings and mirrors them into a body that exists from OnEnable to
 * OnDisable. Setters store the value first and then forward it if World() finds a body, so
 * settings made earlier are applied when the body is created. Velocities and forces are not stored
 * and have no effect without a body. Around each step PushPose carries hand-made Transform changes
 * into the body and PullPose brings the result back, while InterpolatePose changes only the
 * Transform. The synced pose in live_ is what tells a hand-made move from one made here.
 */
#include "engine/world/Rigidbody.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/physics/ConfigurationError.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/FieldReader.h"
#include "engine/world/PhysicsScene.h"

namespace engine::world {

// Gives null both without a physics scene and without a body, so callers need one check before
// they use live_->body.
physics::PhysicsWorld* Rigidbody::World() const {
    PhysicsScene* scene = services_->Physics();
    return scene != nullptr && HasBody() ? &scene->World() : nullptr;
}

void Rigidbody::ReadFields(const nlohmann::json& json) {
    const FieldReader fields(json);
    fields.Read("mass", mass_);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(mass_ > 0.0f)) throw std::runtime_error("field \"mass\": expected a positive number");
    fields.Read("drag", drag_, 0.0f);
    fields.Read("angularDrag", angularDrag_, 0.0f);
    fields.Read("useGravity", useGravity_);
    fields.Read("isKinematic", isKinematic_);
    if (fields.Has("centerOfMass")) {
        fields.Read("centerOfMass", centerOfMass_);
        hasCenterOfMass_ = true;
    }
    // A single boolean is read into the x flag and then copied to y and z.
    if (fields.Has("freezeRotation") && json.at("freezeRotation").is_boolean()) {
        fields.Read("freezeRotation", freezeX_);
        freezeY_ = freezeZ_ = freezeX_;
    } else if (fields.Has("freezeRotation")) {
        // The array form sets each axis by itself: [true, false, true] locks x and z and leaves y
        // free. Size and element types are checked first, so a bad value gives this message and
        // not a JSON library error.
        const auto& axes = json.at("freezeRotation");
        if (!axes.is_array() || axes.size() != 3 || !axes[0].is_boolean() || !axes[1].is_boolean() ||
            !axes[2].is_boolean()) {
            throw std::runtime_error("field \"freezeRotation\": expected true, false or [x, y, z] of booleans");
        }
        freezeX_ = axes[0].get<bool>();
        freezeY_ = axes[1].get<bool>();
        freezeZ_ = axes[2].get<bool>();
    }
    fields.Read("neverSleep", neverSleep_);
    fields.Read("interpolate", interpolate_);
    fields.Read("maxAngularVelocity", maxAngularVelocity_, 0.0f);
    // Does nothing while there is no body; with a live one the new fields take effect at once.
    ApplySettings();
}

// Creates the body from the stored settings and the Transform's current pose. The HasBody() check
// keeps a second call from making a second body.
void Rigidbody::OnEnable() {
    PhysicsScene* scene = services_->Physics();
    if (scene == nullptr || HasBody()) return;
    physics::BodyDesc desc;
    desc.type = isKinematic_ ? physics::BodyType::Kinematic : physics::BodyType::Dynamic;
    desc.mass = mass_;
    desc.position = GetTransform().Position();
    desc.rotation = GetTransform().Rotation();
    desc.owner = GetGameObject().Serial();
    desc.useGravity = useGravity_;
    desc.linearDamping = drag_;
    desc.angularDamping = angularDrag_;
    desc.maxAngularSpeed = maxAngularVelocity_;
    desc.sleepAllowed = !neverSleep_;
    // On failure live_->body stays null, so the component goes on as if it had no body: settings
    // are kept, forces are ignored and OnDisable returns early.
    try {
        live_->body = scene->World().CreateBody(desc);
    } catch (const physics::ConfigurationError& e) {
        spdlog::error("Rigidbody on '{}': {}", GetGameObject().Path(), e.what());
        return;
    }
    scene->RegisterRigidbody(live_->body, *this);
    // Paired with ReleaseOwner in OnDisable, which runs only if a body was made.
    scene->RetainOwner(GetGameObject());
    // Must come before ResetInterpolation, which copies the synced pose stored here.
    RememberPose();
    ResetInterpolation();
    BindColliders();
    // The freeze axes and the centre of mass are not part of BodyDesc, so they reach a new body
    // only through this call.
    ApplySettings();
}

// Takes over the active colliders on this object and below it. One whose FindRigidbody() gives
// another body is skipped, and detaching first lets a collider that was already attached elsewhere
// move here.
void Rigidbody::BindColliders() {
    for (Collider* collider : GetComponentsInChildren<Collider>()) {
        if (collider->FindRigidbody() != this || !collider->IsActiveAndEnabled()) continue;
        collider->Detach();
        collider->Attach();
    }
}

void Rigidbody::OnDisable() {
    PhysicsScene* scene = services_->Physics();
    if (scene == nullptr || !HasBody()) return;
    // Moved into a local because the list is walked twice, before and after the body is removed.
    // The handles are resolved anew each time, and a collider that is gone gives null and is
    // skipped.
    std::vector<scene::ComponentHandle<Collider>> colliders = std::move(live_->colliders);
    for (const auto& handle : colliders) {
        if (Collider* collider = handle.Get()) collider->Detach();
    }
    scene->UnregisterRigidbody(live_->body);
    scene->World().RemoveBody(live_->body);
    scene->ReleaseOwner(GetGameObject().Serial());
    // Cleared before the colliders attach again, so that HasBody() is already false for this
    // component by then.
    live_->body = {};
    // Colliders left active (this component alone was disabled) fall back to the next body
    // up the chain or become static.
    for (const auto& handle : colliders) {
        Collider* collider = handle.Get();
        if (collider != nullptr && collider->IsActiveAndEnabled()) collider->Attach();
    }
}

void Rigidbody::ApplySettings() {
    physics::PhysicsWorld* world = World();
    if (world == nullptr) return;
    const physics::BodyId body = live_->body;
    world->SetKinematic(body, isKinematic_);
    world->SetMass(body, mass_);
    world->SetLinearDamping(body, drag_);
    world->SetAngularDamping(body, angularDrag_);
    world->SetUseGravity(body, useGravity_);
    world->SetMaxAngularSpeed(body, maxAngularVelocity_);
    world->SetSleepAllowed(body, !neverSleep_);
    world->SetFreezeRotation(body, freezeX_, freezeY_, freezeZ_);
    // Sent only when set explicitly; otherwise the centre the body already has would be
    // overwritten with the stored zero.
    if (hasCenterOfMass_) world->SetCenterOfMass(body, centerOfMass_);
}

// A refused value, NaN included, leaves both the stored mass and the body's mass as they were.
void Rigidbody::SetMass(float kilograms) {
    if (!(kilograms > 0.0f)) {
        spdlog::warn("Rigidbody on '{}': mass {} refused, it must be positive", GetGameObject().Path(), kilograms);
        return;
    }
    mass_ = kilograms;
    if (auto* world = World()) world->SetMass(live_->body, mass_);
}

void Rigidbody::SetDrag(float perSecond) {
    // Negative input becomes 0. NaN does too, because std::max returns its first argument when the
    // comparison is false.
    drag_ = std::max(0.0f, perSecond);
    if (auto* world = World()) world->SetLinearDamping(live_->body, drag_);
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
    if (auto* world = World()) world->SetAngularDamping(live_->body, angularDrag_);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (auto* world = World()) world->SetUseGravity(live_->body, useGravity_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (auto* world = World()) world->SetKinematic(live_->body, isKinematic_);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
    if (auto* world = World()) world->SetMaxAngularSpeed(live_->body, maxAngularVelocity_);
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
    freezeX_ = x;
    freezeY_ = y;
    freezeZ_ = z;
    if (auto* world = World()) world->SetFreezeRotation(live_->body, x, y, z);
}

void Rigidbody::SetNeverSleep(bool neverSleep) {
    neverSleep_ = neverSleep;
    if (auto* world = World()) world->SetSleepAllowed(live_->body, !neverSleep_);
}

// Without a body this is the stored value, which is zero unless a centre was set.
Vec3 Rigidbody::CenterOfMass() const {
    if (auto* world = World()) return world->CenterOfMass(live_->body);
    return centerOfMass_;
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    centerOfMass_ = local;
    hasCenterOfMass_ = true;
    if (auto* world = World()) world->SetCenterOfMass(live_->body, local);
}

void Rigidbody::ResetCenterOfMass() {
    // The flag must be cleared too, or the next ApplySettings would send a centre again.
    hasCenterOfMass_ = false;
    centerOfMass_ = Vec3::Zero();
    if (auto* world = World()) world->ResetCenterOfMass(live_->body);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    if (auto* world = World()) return world->WorldCenterOfMass(live_->body);
    return GetTransform().TransformPoint(centerOfMass_);
}

Vec3 Rigidbody::Velocity() const {
    auto* world = World();
    return world != nullptr ? world->LinearVelocity(live_->body) : Vec3::Zero();
}

void Rigidbody::SetVelocity(const Vec3& metresPerSecond) {
    if (auto* world = World()) world->SetLinearVelocity(live_->body, metresPerSecond);
}

Vec3 Rigidbody::AngularVelocity() const {
    auto* world = World();
    return world != nullptr ? world->AngularVelocity(live_->body) : Vec3::Zero();
}

void Rigidbody::SetAngularVelocity(const Vec3& radiansPerSecond) {
    if (auto* world = World()) world->SetAngularVelocity(live_->body, radiansPerSecond);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    auto* world = World();
    return world != nullptr ? world->PointVelocity(live_->body, worldPoint) : Vec3::Zero();
}

void Rigidbody::AddForce(const Vec3& force, physics::ForceMode mode) {
    if (auto* world = World()) world->AddForce(live_->body, force, mode);
}

void Rigidbody::AddRelativeForce(const Vec3& force, physics::ForceMode mode) {
    if (auto* world = World()) world->AddRelativeForce(live_->body, force, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, physics::ForceMode mode) {
    if (auto* world = World()) world->AddForceAtPosition(live_->body, force, worldPoint, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, physics::ForceMode mode) {
    if (auto* world = World()) world->AddTorque(live_->body, torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, physics::ForceMode mode) {
    if (auto* world = World()) world->AddRelativeTorque(live_->body, torque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  physics::ForceMode mode) {
    if (auto* world = World()) world->AddExplosionForce(live_->body, force, position, radius, upwardsModifier, mode);
}

// Reads the body, not the Transform, since an interpolated Transform can show a pose between two
// steps.
Vec3 Rigidbody::Position() const {
    auto* world = World();
    return world != nullptr ? world->Position(live_->body) : GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
    auto* world = World();
    return world != nullptr ? world->Rotation(live_->body) : GetTransform().Rotation();
}

// Does nothing without a body, unlike Teleport, which still moves the Transform. The dynamic
// branch passes the current rotation so that only the position changes; MoveRotation does the
// reverse.
void Rigidbody::MovePosition(const Vec3& position) {
    auto* world = World();
    if (world == nullptr) return;
    if (isKinematic_) {
        world->MovePosition(live_->body, position);
    } else {
        Teleport(position, Rotation());
    }
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    auto* world = World();
    if (world == nullptr) return;
    if (isKinematic_) {
        world->MoveRotation(live_->body, rotation);
    } else {
        Teleport(Position(), rotation);
    }
}

void Rigidbody::Teleport(const Vec3& position, const Quat& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    if (auto* world = World()) world->Teleport(live_->body, position, rotation);
    // Marks the new pose as already synced, so the next PushPose does not take it for a hand-made
    // move. The reset then stops InterpolatePose from sliding between the old place and the new
    // one.
    RememberPose();
    ResetInterpolation();
}

bool Rigidbody::IsSleeping() const {
    auto* world = World();
    return world != nullptr && world->IsSleeping(live_->body);
}

void Rigidbody::WakeUp() {
    if (auto* world = World()) world->WakeUp(live_->body);
}

// Reads the pose back from the Transform instead of taking the value just written, because
// PushPose compares exactly and even a small rounding difference would count as a move.
void Rigidbody::RememberPose() {
    live_->syncedPosition = GetTransform().Position();
    live_->syncedRotation = GetTransform().Rotation();
}

// Makes both step poses equal to the synced one, so any alpha gives that pose. The synced pose
// must be up to date first.
void Rigidbody::ResetInterpolation() {
    live_->previousPosition = live_->stepPosition = live_->syncedPosition;
    live_->previousRotation = live_->stepRotation = live_->syncedRotation;
}

void Rigidbody::PushPose() {
    auto* world = World();
    if (world == nullptr) return;
    const Vec3 position = GetTransform().Position();
    const Quat rotation = GetTransform().Rotation();
    // Unchanged since the last sync, so the body keeps its own pose. This also keeps an
    // interpolated Transform from pulling the body back, as InterpolatePose records what it wrote.
    if (position == live_->syncedPosition && rotation == live_->syncedRotation) return;
    // A kinematic body is given a target to move to during the step, while a dynamic one jumps
    // there.
    if (isKinematic_) {
        world->MovePosition(live_->body, position);
        world->MoveRotation(live_->body, rotation);
    } else {
        world->Teleport(live_->body, position, rotation);
    }
    live_->syncedPosition = position;
    live_->syncedRotation = rotation;
    ResetInterpolation();
}

void Rigidbody::PullPose() {
    auto* world = World();
    if (world == nullptr) return;
    // Shifted before the sleep check so that a body that falls asleep comes to rest on screen. If
    // x was 1.2 and then 1.3 after the last two steps, a sleeping step makes both 1.3 and blending
    // stops.
    live_->previousPosition = live_->stepPosition;
    live_->previousRotation = live_->stepRotation;
    if (world->IsSleeping(live_->body)) return;
    live_->stepPosition = world->Position(live_->body);
    live_->stepRotation = world->Rotation(live_->body);
    GetTransform().SetPositionAndRotation(live_->stepPosition, live_->stepRotation);
    RememberPose();
}

// With a previous x of 2, a step x of 4 and alpha 0.25, the Transform shows 2.5 while the body
// stays at 4. RememberPose then records 2.5 as synced, so PushPose does not send it to the body.
void Rigidbody::InterpolatePose(float alpha) {
    if (!interpolate_ || isKinematic_ || World() == nullptr) return;
    GetTransform().SetPositionAndRotation(Lerp(live_->previousPosition, live_->stepPosition, alpha),
                                          Slerp(live_->previousRotation, live_->stepRotation, alpha));
    RememberPose();
}

}  // namespace engine::world
