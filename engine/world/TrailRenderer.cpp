/*
 * Drives a render trail that follows the object. Awake creates it silent, OnEnable places it and
 * starts it, SyncFrame moves it, and OnDisable stops and empties it until OnDestroy frees it.
 * Without a renderer the calls change only settings_.
 */
#include "engine/world/TrailRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/FieldReader.h"

namespace engine::world {

// Changes only settings_; a trail gets these values when Awake creates it from a copy.
void TrailRenderer::ReadFields(const nlohmann::json& json) {
    const FieldReader fields(json);
    fields.Read("time", settings_.lifetime, 0.0f);
    fields.Read("width", settings_.width, 0.0f);
    fields.Read("minVertexDistance", settings_.minVertexDistance, 0.0f);
    fields.Read("startColor", settings_.startColor);
    fields.Read("endColor", settings_.endColor);
    fields.Read("faceCamera", settings_.faceCamera);
    fields.Read("normal", settings_.normal);
    fields.Read("emitting", settings_.emitting);
    fields.Read("maxPoints", settings_.maxPoints);
    // A ribbon needs two points to form a segment.
    if (settings_.maxPoints < 2) throw std::runtime_error("field \"maxPoints\": expected at least 2");
}

render::Trail* TrailRenderer::GetTrail() {
    render::RenderWorld* world = Services().Render();
    return world != nullptr ? world->GetTrail(trail_.value) : nullptr;
}

void TrailRenderer::SetEmitting(bool emitting) {
    settings_.emitting = emitting;
    // While inactive the choice is only stored, and OnEnable applies it later.
    if (render::Trail* trail = GetTrail(); trail != nullptr && IsActiveAndEnabled()) trail->SetEmitting(emitting);
}

void TrailRenderer::Clear() {
    if (render::Trail* trail = GetTrail()) trail->Clear();
}

void TrailRenderer::Awake() {
    FrameSyncedComponent::Awake();
    if (render::RenderWorld* world = Services().Render()) {
        render::TrailSettings settings = settings_;
        // Created silent so that no points are laid before OnEnable has set the position;
        // settings_ keeps the wanted value.
        settings.emitting = false;
        trail_.value = world->CreateTrail(settings);
    }
}

void TrailRenderer::OnEnable() {
    render::Trail* trail = GetTrail();
    if (trail == nullptr) return;
    trail->Clear();
    // Start from here, not from where the object was when it went inactive.
    trail->SetEmitting(false);
    trail->SetPosition(GetTransform().Position());
    trail->SetEmitting(settings_.emitting);
}

void TrailRenderer::OnDisable() {
    if (render::Trail* trail = GetTrail()) {
        trail->SetEmitting(false);
        trail->Clear();
    }
}

void TrailRenderer::OnDestroy() {
    if (render::RenderWorld* world = Services().Render()) world->DestroyTrail(trail_.value);
    // Dropping the handle makes later GetTrail calls look up an empty one instead of the destroyed
    // trail.
    trail_.value = {};
}

void TrailRenderer::SyncFrame() {
    if (render::Trail* trail = GetTrail()) trail->SetPosition(GetTransform().Position());
}

}  // namespace engine::world
