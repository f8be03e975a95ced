/*
 * Keeps the car's look as plain data that a renderer polls. The constructor copies the hubs from
 * the template, and Initialize must follow to link the wheels and register the parameters that
 * route modifications here. A parameter takes a modification only if its types fit, then writes
 * the matching hubs or a colour. Changes made this way raise one shared revision counter.
 */
#include "vehicle/car/ArcadeVehicleCustomizer.h"

#include <memory>

#include "vehicle/car/ArcadeVehicle.h"
#include "vehicle/car/TuningRows.h"

namespace vehicle {

void WheelVisualHub::Update(const std::string& mesh, const std::string& material, const engine::Vec3& scale,
                            float radius) {
    // Scale is ignored here too: with the default ConstantRadius, a tuning row of radius 0.40
    // still leaves the wheel at 0.33.
    if (IsConstant) {
        if (Wheel) Wheel->SetRadius(ConstantRadius);
        return;
    }
    if (Wheel) Wheel->SetRadius(radius);
    LocalScale = scale;
    VisualHub::Update(mesh, material);
}

ArcadeVehicleCustomizer::ArcadeVehicleCustomizer(const CarTemplate& carTemplate)
    : bodyMaterial_(carTemplate.BodyMaterial), glassMaterial_(carTemplate.GlassMaterial) {
    for (const VisualHubTemplate& hub : carTemplate.VisualHubs)
        visualHubs_.push_back({hub.Type, hub.Mesh, hub.Material, hub.LocalPosition, hub.LocalScale});
    for (const WheelHubTemplate& hub : carTemplate.WheelHubs) {
        // Mesh and Material start empty; a hub that is not constant gets them from the first
        // matching wheel modification.
        WheelVisualHub wheelHub;
        wheelHub.Type = hub.Type;
        wheelHub.IsConstant = hub.IsConstant;
        wheelHub.ConstantRadius = hub.ConstantRadius;
        wheelHubs_.push_back(wheelHub);
    }
}

void ArcadeVehicleCustomizer::Initialize(ArcadeVehicle& vehicle) {
    const auto wheels = vehicle.Wheels();
    // Pairing is by position and stops at the shorter list. Hubs left over keep a null Wheel,
    // which Update checks for. The pointers are not owned, so the wheels must outlive their use
    // here.
    for (std::size_t i = 0; i < wheelHubs_.size() && i < wheels.size(); ++i) wheelHubs_[i].Wheel = wheels[i];
    // The parameters refer back to this object, so it must stay at the same address while they
    // exist.
    Add(std::make_shared<VisualParameter>(*this));
    Add(std::make_shared<WheelParameter>(*this));
    Add(std::make_shared<Parameter<engine::Color, BodyColorModificationConfig>>(
        [this](const engine::Color& c) { SetBodyColor(c); }));
    Add(std::make_shared<Parameter<engine::Color, GlassColorModificationConfig>>(
        [this](const engine::Color& c) { SetGlassColor(c); }));
}

void ArcadeVehicleCustomizer::SetBodyColor(const engine::Color& color) {
    bodyColor_ = color;
    ++revision_;
}

void ArcadeVehicleCustomizer::SetGlassColor(const engine::Color& color) {
    glassColor_ = color;
    ++revision_;
}

bool VisualParameter::Apply(IModification& modification) {
    if (!dynamic_cast<const ModificationConfig<Visual>*>(&modification.GetConfig())) return false;
    const auto* state = dynamic_cast<const ModificationState<Visual>*>(modification.GetState());
    // A modification without state also ends here, because dynamic_cast of a null pointer gives
    // null.
    if (!state) return false;
    bool changed = false;
    for (VisualHub& hub : customizer_.VisualHubs()) {
        if (hub.Type != state->Value.Type) continue;
        hub.Update(state->Value.Mesh, state->Value.Material);
        changed = true;
    }
    // One call covers all hubs changed; when no hub has the type, the revision stays as it was and
    // the result is false.
    if (changed) customizer_.Touch();
    return changed;
}

bool WheelParameter::Apply(IModification& modification) {
    if (!dynamic_cast<const WheelModificationConfig*>(&modification.GetConfig())) return false;
    const auto* state = dynamic_cast<const ModificationState<WheelVisual>*>(modification.GetState());
    if (!state) return false;
    const WheelVisual& wheel = state->Value;
    bool changed = false;
    for (WheelVisualHub& hub : customizer_.WheelHubs()) {
        if (hub.Type != wheel.Type) continue;
        hub.Update(wheel.Mesh, wheel.Material, wheel.Scale(), wheel.Radius);
        changed = true;
    }
    if (changed) customizer_.Touch();
    return changed;
}

}  // namespace vehicle
