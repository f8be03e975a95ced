/*
 * Puts a collision shape into the physics world and takes it out again. Attach describes the shape
 * from the fields and the object's scale, picks a body (a Rigidbody's, or a static one made for
 * this collider) and records the result in binding_. Detach undoes that and clears binding_. A
 * non-null binding_->id is the test for being in physics, so field changes made while detached
 * simply wait for the next Attach. SyncToPhysics carries later layer and static pose changes over.
 */
#include "engine/world/Collider.h"

#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/physics/ConfigurationError.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/world/FieldReader.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/Rigidbody.h"

namespace engine::world {
namespace {

Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

void Collider::ReadFields(const nlohmann::json& json) {
    const FieldReader fields(json);
    fields.Read("isTrigger", isTrigger_);
    fields.Read("center", center_);
    // The block may be partial: a key left out keeps its current value, and a negative one throws.
    if (fields.Has("material")) {
        const FieldReader material(json.at("material"));
        material.Read("friction", material_.friction, 0.0f);
        material.Read("bounciness", material_.bounciness, 0.0f);
    }
    ReadShapeFields(fields);
    Refresh();
}

void Collider::SetIsTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    Refresh();
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    Refresh();
}

// The material is changed on the live collider, whereas trigger and centre changes rebuild it.
void Collider::SetMaterial(const physics::PhysicMaterial& material) {
    material_ = material;
    if (PhysicsScene* scene = services_->Physics(); scene != nullptr && IsInPhysics()) {
        scene->World().SetMaterial(binding_->id, material_);
    }
}

// The shape is only described in Attach, so a change needs the full round trip. The id is assigned
// anew, so an Id() taken earlier must not be kept. If Attach fails, the collider stays out of
// physics.
void Collider::Refresh() {
    if (!IsInPhysics()) return;
    Detach();
    Attach();
}

Rigidbody* Collider::FindRigidbody() const {
    // A disabled body is passed over and the search goes on upwards, so a parent's enabled body
    // can take this collider.
    for (const scene::GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
        if (Rigidbody* body = object->GetComponent<Rigidbody>(); body != nullptr && body->Enabled()) return body;
    }
    return nullptr;
}

void Collider::Attach() {
    PhysicsScene* scene = services_->Physics();
    if (scene == nullptr || IsInPhysics() || !IsActiveAndEnabled()) return;
    physics::PhysicsWorld& world = scene->World();
    const scene::Transform& transform = GetTransform();

    physics::ColliderDesc desc;
    desc.isTrigger = isTrigger_;
    desc.layer = GetGameObject().Layer();
    desc.owner = GetGameObject().Serial();
    desc.material = material_;
    try {
        // A shape may throw here, as a MeshCollider without a mesh does. Nothing has been created
        // yet, so returning leaves the collider cleanly detached.
        FillShape(desc, Abs(transform.LossyScale()));
    } catch (const std::exception& e) {
        spdlog::error("{} on '{}': {}", TypeName(), GetGameObject().Path(), e.what());
        return;
    }

    physics::BodyId body;
    Rigidbody* rigidbody = FindRigidbody();
    if (rigidbody != nullptr) {
        // It binds this collider when its body is made.
        if (!rigidbody->HasBody()) return;
        body = rigidbody->Body();
        const Quat bodyRotation = rigidbody->GetTransform().Rotation();
        const Vec3 worldCentre = transform.TransformPoint(center_);
        // World space back into the body's frame, rotation and position only. An unrotated body at
        // (10, 0, 0) and a centre at world (12, 1, 0) give (2, 1, 0).
        desc.localPosition = bodyRotation.Inverse() * (worldCentre - rigidbody->GetTransform().Position());
        desc.localRotation = (bodyRotation.Inverse() * transform.Rotation()).Normalized();
    } else {
        physics::BodyDesc own;
        own.type = physics::BodyType::Static;
        own.position = transform.Position();
        own.rotation = transform.Rotation();
        own.owner = desc.owner;
        const Vec3 scale = Abs(transform.LossyScale());
        // The static body's pose has no scale, so the centre is scaled here: 1.5 on an axis scaled
        // by 2 becomes 3.
        desc.localPosition = Vec3{center_.x * scale.x, center_.y * scale.y, center_.z * scale.z};
        try {
            binding_->ownBody = world.CreateBody(own);
        } catch (const physics::ConfigurationError& e) {
            spdlog::error("{} on '{}': {}", TypeName(), GetGameObject().Path(), e.what());
            return;
        }
        binding_->staticPosition = own.position;
        binding_->staticRotation = own.rotation;
        body = binding_->ownBody;
    }

    try {
        binding_->id = world.AddCollider(body, desc);
    } catch (const physics::ConfigurationError& e) {
        spdlog::error("{} on '{}': {}", TypeName(), GetGameObject().Path(), e.what());
        // A refused shape must not leave its empty static body in the world.
        if (!binding_->ownBody.IsNull()) world.RemoveBody(binding_->ownBody);
        binding_->ownBody = {};
        return;
    }
    binding_->layer = desc.layer;
    scene->RegisterCollider(binding_->id, *this);
    scene->RetainOwner(GetGameObject());
    if (rigidbody != nullptr) {
        binding_->rigidbody = rigidbody->HandleAs<Rigidbody>();
        // Each side holds a handle to the other; Detach uses the collider's to find this list and
        // remove the entry.
        rigidbody->live_->colliders.push_back(HandleAs<Collider>());
    }
}

void Collider::Detach() {
    PhysicsScene* scene = services_->Physics();
    if (scene == nullptr || !IsInPhysics()) return;
    physics::PhysicsWorld& world = scene->World();
    scene->UnregisterCollider(binding_->id);
    scene->ReleaseOwner(GetGameObject().Serial());
    world.RemoveCollider(binding_->id);
    if (!binding_->ownBody.IsNull()) world.RemoveBody(binding_->ownBody);
    if (Rigidbody* rigidbody = binding_->rigidbody.Get()) {
        // Handles that have expired are swept out in the same pass.
        std::erase_if(rigidbody->live_->colliders,
                      [this](const scene::ComponentHandle<Collider>& h) { return h.Get() == this || !h; });
    }
    // Cleared last, because the steps above read the ids. The null id then makes a second Detach
    // return at once.
    binding_.value = Binding{};
}

void Collider::SyncToPhysics() {
    PhysicsScene* scene = services_->Physics();
    if (scene == nullptr || !IsInPhysics()) return;
    const int layer = GetGameObject().Layer();
    if (layer != binding_->layer) {
        scene->World().SetColliderLayer(binding_->id, layer);
        binding_->layer = layer;
    }
    // Only a collider with its own static body has a pose to push from here.
    if (binding_->ownBody.IsNull()) return;
    const Vec3 position = GetTransform().Position();
    const Quat rotation = GetTransform().Rotation();
    // Exact comparison with the last pose sent, so a collider that has not moved causes no
    // Teleport.
    if (position == binding_->staticPosition && rotation == binding_->staticRotation) return;
    scene->World().Teleport(binding_->ownBody, position, rotation);
    binding_->staticPosition = position;
    binding_->staticRotation = rotation;
}

}  // namespace engine::world
