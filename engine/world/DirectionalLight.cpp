/*
 * Reads the light's designer fields and copies them, with the object's forward axis, into the
 * render world's light each time it is synced.
 */
#include "engine/world/DirectionalLight.h"

#include <nlohmann/json.hpp>

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/world/FieldReader.h"

namespace engine::world {

void DirectionalLight::ReadFields(const nlohmann::json& json) {
    const FieldReader fields(json);
    fields.Read("color", color_);
    fields.Read("intensity", intensity_, 0.0f);
    fields.Read("ambient", ambient_);
    fields.Read("shadowDistance", shadowDistance_, 0.0f);
}

void DirectionalLight::SyncFrame() {
    render::RenderWorld* world = Services().Render();
    if (world == nullptr || !IsActiveAndEnabled()) return;
    // The light is shared: with two active components, the one synced last sets every value below.
    render::DirectionalLight& light = world->Light();
    light.direction = GetTransform().Forward();
    light.color = color_;
    light.intensity = intensity_;
    light.ambient = ambient_;
    light.shadowDistance = shadowDistance_;
}

}  // namespace engine::world
