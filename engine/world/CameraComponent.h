#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Camera.h"
#include "engine/world/FrameSyncedComponent.h"

namespace engine::world {

// Places the render world's main camera at its object each frame while it is the main
// camera and active. Designer fields: "main" (default true), "fieldOfView" (vertical
// degrees), "nearClipPlane", "farClipPlane" (metres).
class CameraComponent final : public FrameSyncedComponent {
public:
    using FrameSyncedComponent::FrameSyncedComponent;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<CameraComponent>(*this); }

    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);

    // This camera as the renderer sees it now: its object's pose, its lens, and the main
    // camera's pixel size (the drawable's after the first frame).
    render::Camera View() const;
    // Pixels, origin lower left; z is the depth along the view (negative behind).
    Vec3 WorldToScreenPoint(const Vec3& world) const { return View().WorldToScreenPoint(world); }
    render::Ray ScreenPointToRay(Vec2 screen) const { return View().ScreenPointToRay(screen); }

    void ReadFields(const nlohmann::json& fields);
    void SyncFrame() override;

protected:
    void OnEnable() override { SyncFrame(); }

private:
    bool main_ = true;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
};

}  // namespace engine::world
