#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/world/FrameSyncedComponent.h"

namespace engine::world {

// The sun: the render world's one light shines along its object's forward axis while it is
// active. Designer fields: "color", "intensity", "ambient", "shadowDistance" (metres).
class DirectionalLight final : public FrameSyncedComponent {
public:
    using FrameSyncedComponent::FrameSyncedComponent;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<DirectionalLight>(*this); }

    Color LightColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

    void ReadFields(const nlohmann::json& fields);
    void SyncFrame() override;

protected:
    void OnEnable() override { SyncFrame(); }

private:
    Color color_ = Color::White();
    float intensity_ = 1.0f;
    Color ambient_{0.35f, 0.38f, 0.45f, 1.0f};
    float shadowDistance_ = 40.0f;
};

}  // namespace engine::world
