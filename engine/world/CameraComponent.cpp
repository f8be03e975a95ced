/*
 * Holds a lens and joins it with the object's pose. SyncFrame writes the result into the render
 * world's shared main camera, while View builds a separate camera for screen conversions and
 * changes nothing.
 */
#include "engine/world/CameraComponent.h"

#include <nlohmann/json.hpp>

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/world/FieldReader.h"

namespace engine::world {

void CameraComponent::ReadFields(const nlohmann::json& json) {
    const FieldReader fields(json);
    fields.Read("main", main_);
    fields.Read("fieldOfView", fieldOfView_, 1.0f);
    if (fieldOfView_ >= 179.0f) throw std::runtime_error("field \"fieldOfView\": expected less than 179 degrees");
    // Both planes are read into locals and compared first, so a bad pair throws without changing
    // the current planes.
    float nearPlane = near_;
    float farPlane = far_;
    fields.Read("nearClipPlane", nearPlane, 0.001f);
    fields.Read("farClipPlane", farPlane, 0.001f);
    if (farPlane <= nearPlane) throw std::runtime_error("field \"farClipPlane\": expected more than nearClipPlane");
    near_ = nearPlane;
    far_ = farPlane;
}

void CameraComponent::SetClipPlanes(float nearPlane, float farPlane) {
    // A pair that breaks 0 < near < far is ignored and the old planes stay.
    if (nearPlane > 0.0f && farPlane > nearPlane) {
        near_ = nearPlane;
        far_ = farPlane;
    }
}

render::Camera CameraComponent::View() const {
    render::Camera camera;
    if (const render::RenderWorld* world = Services().Render()) {
        // The pixel size belongs to the shared camera; this component only reads it.
        camera.pixelWidth = world->MainCamera().pixelWidth;
        camera.pixelHeight = world->MainCamera().pixelHeight;
    }
    camera.position = GetTransform().Position();
    camera.rotation = GetTransform().Rotation();
    camera.fieldOfView = fieldOfView_;
    camera.nearPlane = near_;
    camera.farPlane = far_;
    return camera;
}

void CameraComponent::SyncFrame() {
    render::RenderWorld* world = Services().Render();
    // A camera that is not main or not active must leave the shared camera to the others.
    if (world == nullptr || !main_ || !IsActiveAndEnabled()) return;
    render::Camera& camera = world->MainCamera();
    camera.position = GetTransform().Position();
    camera.rotation = GetTransform().Rotation();
    camera.fieldOfView = fieldOfView_;
    camera.nearPlane = near_;
    camera.farPlane = far_;
}

}  // namespace engine::world
