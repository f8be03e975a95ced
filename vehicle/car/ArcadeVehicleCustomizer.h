#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "vehicle/car/CarTemplate.h"
#include "vehicle/car/IWheel.h"
#include "vehicle/car/VehicleCustomizer.h"
#include "vehicle/car/Visual.h"

namespace vehicle {

class ArcadeVehicle;

// Current look of one attachment point; a renderer copies it onto its objects.
struct VisualHub {
    std::string Type;
    std::string Mesh;
    std::string Material;
    engine::Vec3 LocalPosition;
    engine::Vec3 LocalScale = engine::Vec3::One();

    void Update(const std::string& mesh, const std::string& material) {
        Mesh = mesh;
        Material = material;
    }
};

struct WheelVisualHub : VisualHub {
    bool IsConstant = false;
    float ConstantRadius = 0.33f;
    IWheel* Wheel = nullptr;

    // A constant hub keeps its model and only sets its wheel's radius to ConstantRadius.
    void Update(const std::string& mesh, const std::string& material, const engine::Vec3& scale, float radius);
};

// The arcade car's look: body-part and wheel hubs, paint (alpha = metallic) and glass tint.
// Paint and tint live on the car's private copies of the body and glass materials, which
// a renderer makes once per car; Revision() tells it when something changed.
class ArcadeVehicleCustomizer final : public VehicleCustomizer {
public:
    explicit ArcadeVehicleCustomizer(const CarTemplate& carTemplate);

    // Links wheel hub i to wheel i and adds the visual, wheel, paint and tint parameters.
    void Initialize(ArcadeVehicle& vehicle);

    engine::Color BodyColor() const override { return bodyColor_; }
    void SetBodyColor(const engine::Color& color) override;
    engine::Color GlassColor() const override { return glassColor_; }
    void SetGlassColor(const engine::Color& color) override;
    float BodyMetallic() const { return bodyColor_.a; }

    std::span<VisualHub> VisualHubs() { return visualHubs_; }
    std::span<const VisualHub> VisualHubs() const { return visualHubs_; }
    std::span<WheelVisualHub> WheelHubs() { return wheelHubs_; }
    std::span<const WheelVisualHub> WheelHubs() const { return wheelHubs_; }
    const std::string& BodyMaterial() const { return bodyMaterial_; }
    const std::string& GlassMaterial() const { return glassMaterial_; }
    int Revision() const { return revision_; }
    void Touch() { ++revision_; }

private:
    std::vector<VisualHub> visualHubs_;
    std::vector<WheelVisualHub> wheelHubs_;
    std::string bodyMaterial_;
    std::string glassMaterial_;
    engine::Color bodyColor_ = engine::Color::White();
    engine::Color glassColor_ = engine::Color::Black();
    int revision_ = 0;
};

// Swaps mesh and material on every body-part hub of the visual's type.
class VisualParameter final : public IParameter {
public:
    explicit VisualParameter(ArcadeVehicleCustomizer& customizer) : customizer_(customizer) {}
    bool Apply(IModification& modification) override;

private:
    ArcadeVehicleCustomizer& customizer_;
};

// Swaps wheel models and sets the physics radius on every wheel hub of the wheel's type.
class WheelParameter final : public IParameter {
public:
    explicit WheelParameter(ArcadeVehicleCustomizer& customizer) : customizer_(customizer) {}
    bool Apply(IModification& modification) override;

private:
    ArcadeVehicleCustomizer& customizer_;
};

}  // namespace vehicle
