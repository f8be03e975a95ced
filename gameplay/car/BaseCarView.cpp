/*
 * Builds the simulated vehicle for a scene object and carries its pose from physics to the object
 * and on to the renderer. Build has to come before the pose, warp and layer setting calls, which
 * use the instance unchecked, while the frame callbacks tolerate an unbuilt car. Update copies the
 * body pose, then LateUpdate syncs the render binding.
 */
#include "gameplay/car/BaseCarView.h"

#include "engine/scene/GameObject.h"
#include "engine/world/PhysicsScene.h"

namespace gameplay::car {

void BaseCarView::Build(std::shared_ptr<const vehicle::ArcadeVehicleConfig> config, const engine::Vec3& position,
                        const engine::Quat& rotation, bool useSkidmarks) {
    engine::world::PhysicsScene* physics = services_->Physics();
    if (physics == nullptr) throw std::runtime_error("BaseCarView: the scene has no physics");
    vehicle::ArcadeVehicleBuilder builder(std::move(config), physics->World());
    builder.UseSkidmark = useSkidmarks;
    // The object's serial is the owner id, which ObjectFromOwner later turns back into the object.
    builder.Owner = GetGameObject().Serial();
    instance_ = builder.Build(position, rotation);
    physics->RetainOwner(GetGameObject());
    ownerRetained_ = true;
    GetGameObject().SetLayer(instance_->Config().Template.Layer);
    if (engine::render::RenderWorld* render = services_->Render()) {
        binding_ = std::make_unique<vehicle::VehicleRenderBinding>(*render, *instance_, services_->Models());
    }
    // Gives the object its pose now instead of at the first Update.
    SyncTransform();
}

engine::physics::PhysicsWorld& BaseCarView::World() const { return services_->Physics()->World(); }

engine::Vec3 BaseCarView::Position() const { return World().Position(instance_->Body()); }

engine::Quat BaseCarView::Rotation() const { return World().Rotation(instance_->Body()); }

void BaseCarView::Warp(const engine::Vec3& position, const engine::Quat& rotation) {
    instance_->Car().Warp(position, rotation, true);
    SyncTransform();
}

engine::scene::GameObject* BaseCarView::ObjectFromOwner(std::uint64_t owner) const {
    return services_->Physics() != nullptr ? services_->Physics()->ObjectFromOwner(owner) : nullptr;
}

int BaseCarView::Layer() const { return GetGameObject().Layer(); }

void BaseCarView::SetLayer(int layer) {
    // Both are set together because Layer() reads the object's value, not the body's.
    World().SetBodyLayer(instance_->Body(), layer);
    GetGameObject().SetLayer(layer);
}

void BaseCarView::SyncTransform() {
    if (!instance_) return;
    GetTransform().SetPositionAndRotation(Position(), Rotation());
}

void BaseCarView::LateUpdate() {
    if (binding_) binding_->Sync();
}

void BaseCarView::OnDestroy() {
    // The binding was built on a reference to the instance, so it goes first. The owner is
    // released last, and only if Build retained it; clearing the flag prevents a second release.
    binding_.reset();
    instance_.reset();
    if (ownerRetained_ && services_->Physics()) services_->Physics()->ReleaseOwner(GetGameObject().Serial());
    ownerRetained_ = false;
}

}  // namespace gameplay::car
