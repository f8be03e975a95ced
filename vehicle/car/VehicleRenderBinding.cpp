#include "vehicle/car/VehicleRenderBinding.h"

#include "vehicle/car/TankVehicleView.h"

namespace vehicle {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;
using namespace engine::render;

namespace {

// Colours of the named materials of the car data; unknown names draw grey.
engine::Color NamedColor(const std::string& name) {
    if (name == "tyre") return {0.08f, 0.08f, 0.08f, 1.0f};
    if (name == "tyre_sport") return {0.15f, 0.1f, 0.1f, 1.0f};
    if (name == "tyre_chrome") return {0.75f, 0.75f, 0.8f, 1.0f};
    if (name == "carbon") return {0.1f, 0.1f, 0.12f, 1.0f};
    if (name == "steel") return {0.55f, 0.57f, 0.6f, 1.0f};
    if (name == "spikes") return {0.3f, 0.3f, 0.32f, 1.0f};
    return engine::Color::Gray();
}

}  // namespace

VehicleRenderBinding::VehicleRenderBinding(RenderWorld& renderWorld, VehicleInstance& car)
    : render_(renderWorld), car_(car) {
    Material body;
    body.name = "body";
    bodyMaterial_ = render_.CreateMaterial(body);
    Material glass;
    glass.name = "glass";
    glass.transparent = true;
    glassMaterial_ = render_.CreateMaterial(glass);
    const CarTemplate& t = car_.Config().Template;
    for (const auto& collider : t.Colliders) {
        const Mat4 local = Mat4::TRS(collider.localPosition, collider.localRotation, collider.halfExtents * 2.0f);
        bodyParts_.emplace_back(render_.CreateObject(render_.Primitive(PrimitiveType::Box), bodyMaterial_), local);
    }
    if (!t.Colliders.empty()) {
        const auto& main = t.Colliders.front();
        const Vec3 size{main.halfExtents.x * 1.5f, main.halfExtents.y * 1.1f, main.halfExtents.z * 0.9f};
        const Vec3 at = main.localPosition + Vec3{0.0f, main.halfExtents.y + size.y * 0.5f, -main.halfExtents.z * 0.15f};
        bodyParts_.emplace_back(render_.CreateObject(render_.Primitive(PrimitiveType::Box), glassMaterial_),
                                Mat4::TRS(at, Quat::Identity(), size));
    }
    for (std::size_t i = 0; i < car_.View().WheelViews().size(); ++i)
        wheels_.push_back(render_.CreateObject(render_.Primitive(PrimitiveType::Cylinder), MaterialFor("tyre")));
    for (std::size_t i = 0; i < car_.Customizer().VisualHubs().size(); ++i)
        hubs_.push_back(render_.CreateObject(render_.Primitive(PrimitiveType::Box), bodyMaterial_));
    if (t.IsTank) turret_ = render_.CreateObject(render_.Primitive(PrimitiveType::Box), bodyMaterial_);
    Sync();
}

VehicleRenderBinding::~VehicleRenderBinding() {
    for (auto& [object, local] : bodyParts_) render_.DestroyObject(object);
    for (ObjectHandle h : wheels_) render_.DestroyObject(h);
    for (ObjectHandle h : hubs_) render_.DestroyObject(h);
    for (TrailHandle h : trails_) render_.DestroyTrail(h);
    render_.DestroyObject(turret_);
    for (auto& [name, material] : namedMaterials_) render_.DestroyMaterial(material);
    render_.DestroyMaterial(bodyMaterial_);
    render_.DestroyMaterial(glassMaterial_);
}

MaterialHandle VehicleRenderBinding::MaterialFor(const std::string& name) {
    if (name == "body" || name.empty()) return bodyMaterial_;
    if (name == "glass") return glassMaterial_;
    for (auto& [known, material] : namedMaterials_) {
        if (known == name) return material;
    }
    Material material;
    material.name = name;
    material.color = NamedColor(name);
    namedMaterials_.emplace_back(name, render_.CreateMaterial(material));
    return namedMaterials_.back().second;
}

void VehicleRenderBinding::RefreshLook() {
    const ArcadeVehicleCustomizer& look = car_.Customizer();
    if (Material* body = render_.GetMaterial(bodyMaterial_)) {
        body->color = look.BodyColor().WithAlpha(1.0f);
        body->metallic = look.BodyMetallic();
    }
    if (Material* glass = render_.GetMaterial(glassMaterial_)) glass->color = look.GlassColor();
    const auto wheelHubs = look.WheelHubs();
    for (std::size_t i = 0; i < wheels_.size() && i < wheelHubs.size(); ++i)
        render_.SetMaterial(wheels_[i], MaterialFor(wheelHubs[i].Material.empty() ? "tyre" : wheelHubs[i].Material));
    const auto visualHubs = look.VisualHubs();
    for (std::size_t i = 0; i < hubs_.size(); ++i) {
        render_.SetVisible(hubs_[i], !visualHubs[i].Mesh.empty());
        render_.SetMaterial(hubs_[i], MaterialFor(visualHubs[i].Material));
    }
    lookRevision_ = look.Revision();
}

void VehicleRenderBinding::RebuildTrails() {
    for (TrailHandle h : trails_) render_.DestroyTrail(h);
    trails_.clear();
    const ArcadeVehicleView& view = car_.View();
    if (view.UseSkidmarks()) {
        TrailSettings settings;
        settings.width = car_.Config().Skidmark.Width;
        settings.lifetime = car_.Config().Skidmark.Lifetime;
        settings.faceCamera = false;
        settings.startColor = {0.05f, 0.05f, 0.05f, 0.8f};
        settings.endColor = {0.05f, 0.05f, 0.05f, 0.0f};
        settings.emitting = false;
        for (std::size_t i = 0; i < view.WheelViews().size(); ++i) trails_.push_back(render_.CreateTrail(settings));
    }
    trailGeneration_ = view.UseSkidmarks() ? view.TrailGeneration() : -1;
}

void VehicleRenderBinding::Sync() {
    const TransformData& pose = car_.Car().Pose();
    const Mat4 carMatrix = Mat4::TRS(pose.Position, pose.Rotation, Vec3::One());
    if (car_.Customizer().Revision() != lookRevision_) RefreshLook();
    for (auto& [object, local] : bodyParts_) render_.SetTransform(object, carMatrix * local);
    const auto views = car_.View().WheelViews();
    const auto wheels = car_.Car().AllWheels();
    for (std::size_t i = 0; i < wheels_.size() && i < views.size(); ++i) {
        const float radius = i < wheels.size() ? wheels[i].Radius() : 0.33f;
        // The cylinder primitive is 1 across and 2 long on its y axis: lay it along x.
        const Vec3 size{radius * 2.0f, 0.12f, radius * 2.0f};
        const Quat lay = Quat::AngleAxis(90.0f, Vec3::Forward());
        const Mat4 local = Mat4::TRS(views[i].LocalPosition, views[i].LocalRotation * lay, size);
        render_.SetTransform(wheels_[i], carMatrix * local);
    }
    const auto visualHubs = car_.Customizer().VisualHubs();
    for (std::size_t i = 0; i < hubs_.size(); ++i)
        render_.SetTransform(hubs_[i], carMatrix * Mat4::TRS(visualHubs[i].LocalPosition, Quat::Identity(),
                                                             visualHubs[i].LocalScale));
    if (const auto* tank = dynamic_cast<const TankVehicleView*>(&car_.View())) {
        const Vec3 at = car_.Config().Template.Tank.TurretLocalPosition;
        render_.SetTransform(turret_, carMatrix * Mat4::TRS(at, tank->TurretLocalRotation(), {1.0f, 0.35f, 1.3f}));
    }
    const ArcadeVehicleView& view = car_.View();
    const int wanted = view.UseSkidmarks() ? view.TrailGeneration() : -1;
    if (wanted != trailGeneration_) RebuildTrails();
    for (std::size_t i = 0; i < trails_.size() && i < views.size(); ++i) {
        if (Trail* trail = render_.GetTrail(trails_[i])) {
            trail->SetPosition(pose.TransformPoint(views[i].TrailLocalPosition));
            trail->SetEmitting(views[i].TrailEmitting);
        }
    }
}

}  // namespace vehicle
