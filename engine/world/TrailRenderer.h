#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/render/RenderWorld.h"
#include "engine/world/FrameSyncedComponent.h"
#include "engine/world/ResetOnCopy.h"

namespace engine::world {

// A ribbon left behind its object. While the object is inactive the trail is cleared and
// grows no more. Designer fields: "time" (seconds a point lives), "width" (metres),
// "minVertexDistance", "startColor", "endColor", "faceCamera", "normal", "emitting",
// "maxPoints".
class TrailRenderer final : public FrameSyncedComponent {
public:
    using FrameSyncedComponent::FrameSyncedComponent;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<TrailRenderer>(*this); }

    bool Emitting() const { return settings_.emitting; }
    void SetEmitting(bool emitting);
    void Clear();
    // Null before the component woke or without a renderer.
    render::Trail* GetTrail();
    const render::TrailSettings& Settings() const { return settings_; }

    void ReadFields(const nlohmann::json& fields);
    void SyncFrame() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    render::TrailSettings settings_;
    ResetOnCopy<render::TrailHandle> trail_;
};

}  // namespace engine::world
