#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/world/ResetOnCopy.h"
#include "engine/world/WorldServices.h"

namespace engine::world {

class FieldReader;
class Rigidbody;

// A collision shape on an object. It joins the body of the nearest Rigidbody on its object
// or above it (a compound child of that body); without one it gets a static body of its own
// at its object's pose. Its physics layer is its object's layer. While the object is
// inactive or the collider disabled it is out of the physics world. Sizes are in the
// object's local units and follow its scale at the time the shape is built; Refresh()
// rebuilds the shape after a scale or field change.
//
// Designer fields: "isTrigger", "center" [x, y, z], "material" {"friction", "bounciness"}.
class Collider : public scene::Component {
public:
    explicit Collider(WorldServices& services) : services_(&services) {}
    Collider(const Collider&) = default;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);
    const physics::PhysicMaterial& Material() const { return material_; }
    void SetMaterial(const physics::PhysicMaterial& material);

    // The body this collider is part of, or null when it is static.
    Rigidbody* AttachedRigidbody() const { return binding_->rigidbody.Get(); }
    physics::ColliderId Id() const { return binding_->id; }
    bool IsInPhysics() const { return !binding_->id.IsNull(); }
    void Refresh();

    void ReadFields(const nlohmann::json& fields);

protected:
    // Shape data in the collider's own frame (type, sizes, points), scaled by `scale`
    // (the object's absolute lossy scale).
    virtual void FillShape(physics::ColliderDesc& desc, const Vec3& scale) const = 0;
    virtual void ReadShapeFields(const FieldReader& fields) = 0;
    WorldServices& Services() const { return *services_; }

    // The nearest enabled Rigidbody on this object or above it.
    Rigidbody* FindRigidbody() const;

    void OnEnable() override { Attach(); }
    void OnDisable() override { Detach(); }

private:
    friend class Rigidbody;
    friend class PhysicsScene;

    struct Binding {
        scene::ComponentHandle<Rigidbody> rigidbody;
        physics::BodyId ownBody;
        physics::ColliderId id;
        int layer = -1;
        Vec3 staticPosition;
        Quat staticRotation;
    };

    void Attach();
    void Detach();
    // Before each step: a layer change, a moved static collider.
    void SyncToPhysics();

    WorldServices* services_;
    bool isTrigger_ = false;
    Vec3 center_;
    physics::PhysicMaterial material_;
    ResetOnCopy<Binding> binding_;
};

}  // namespace engine::world
