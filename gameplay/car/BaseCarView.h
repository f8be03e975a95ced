#pragma once

#include <memory>

#include "engine/events/Event.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/world/WorldServices.h"
#include "gameplay/car/IGhostCar.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/VehicleRenderBinding.h"

namespace gameplay::car {

class SimpleEngineSound;

// The car object of a match: the built vehicle on this scene object (its body owned by the
// object, so triggers and contacts name it), drawn through the vehicle library's render
// binding when a renderer exists. The object's transform follows the body every frame.
class BaseCarView : public engine::scene::Component, public IGhostCar {
public:
    explicit BaseCarView(engine::world::WorldServices& services) : services_(&services) {}

    // Builds the car at the pose; raises vehicle::VehicleConfigError for a broken config.
    void Build(std::shared_ptr<const vehicle::ArcadeVehicleConfig> config, const engine::Vec3& position,
               const engine::Quat& rotation, bool useSkidmarks);
    bool IsBuilt() const { return instance_ != nullptr; }

    vehicle::VehicleInstance& Instance() { return *instance_; }
    vehicle::ArcadeVehicle& Vehicle() { return instance_->Car(); }
    const vehicle::ArcadeVehicle& Vehicle() const { return instance_->Car(); }
    engine::physics::BodyId Body() const { return instance_->Body(); }
    engine::physics::PhysicsWorld& World() const;

    engine::Vec3 Position() const;
    engine::Quat Rotation() const;
    // Puts the car at the pose at once with its motion reset.
    void Warp(const engine::Vec3& position, const engine::Quat& rotation);

    // The physics layer of the car's colliders (and its object's layer).
    int Layer() const override;
    void SetLayer(int layer) override;
    engine::Color BodyColor() const override { return instance_->Customizer().BodyColor(); }
    void SetBodyColor(const engine::Color& color) override { instance_->Customizer().SetBodyColor(color); }

    SimpleEngineSound* EngineSound() const { return engineSound_; }
    void SetEngineSound(SimpleEngineSound* sound) { engineSound_ = sound; }

    // The scene object owning a body or collider (cars and level colliders), or null.
    engine::scene::GameObject* ObjectFromOwner(std::uint64_t owner) const;

    // Copies the body pose to the object (after each step and in every frame).
    void SyncTransform();

protected:
    void Update() override { SyncTransform(); }
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::world::WorldServices* services_;
    std::unique_ptr<vehicle::VehicleInstance> instance_;
    std::unique_ptr<vehicle::VehicleRenderBinding> binding_;
    SimpleEngineSound* engineSound_ = nullptr;
    bool ownerRetained_ = false;
};

}  // namespace gameplay::car
