/*
 * Keeps a text label over its object. The component's own copy in label_ holds the settings, and
 * the setters also write to the renderer's label when Live() finds one. Awake creates that label
 * hidden, enabling and disabling switch its visibility, and OnDestroy frees it.
 */
#include "engine/world/WorldLabelComponent.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/FieldReader.h"

namespace engine::world {

void WorldLabelComponent::ReadFields(const nlohmann::json& json) {
    const FieldReader fields(json);
    fields.Read("text", label_.text);
    fields.Read("color", label_.color);
    fields.Read("pixelSize", label_.pixelSize);
    if (label_.pixelSize < 1) throw std::runtime_error("field \"pixelSize\": expected at least 1");
    fields.Read("bold", label_.bold);
    fields.Read("offset", offset_);
    fields.Read("screenOffset", label_.screenOffset);
}

// Looks the label up by handle on each call instead of keeping a pointer to it.
render::WorldLabel* WorldLabelComponent::Live() {
    render::RenderWorld* world = Services().Render();
    return world != nullptr ? world->GetLabel(handle_.value) : nullptr;
}

void WorldLabelComponent::SetText(std::string text) {
    // Stored first, so text set before Awake is in the label when it is created.
    label_.text = std::move(text);
    if (render::WorldLabel* live = Live()) live->text = label_.text;
}

void WorldLabelComponent::SetColor(const Color& color) {
    label_.color = color;
    if (render::WorldLabel* live = Live()) live->color = color;
}

void WorldLabelComponent::Awake() {
    FrameSyncedComponent::Awake();
    if (render::RenderWorld* world = Services().Render()) {
        render::WorldLabel label = label_;
        label.visible = false;
        handle_.value = world->CreateLabel(label);
    }
}

void WorldLabelComponent::OnEnable() {
    // The position is set before the label becomes visible, so it does not appear at an old place.
    SyncFrame();
    if (render::WorldLabel* live = Live()) live->visible = true;
}

void WorldLabelComponent::OnDisable() {
    if (render::WorldLabel* live = Live()) live->visible = false;
}

void WorldLabelComponent::OnDestroy() {
    if (render::RenderWorld* world = Services().Render()) world->DestroyLabel(handle_.value);
    handle_.value = {};
}

void WorldLabelComponent::SyncFrame() {
    // The offset is added after the Transform is read, so the object's rotation does not turn it:
    // (2, 1, 0) plus (0, 2, 0) gives (2, 3, 0).
    if (render::WorldLabel* live = Live()) live->position = GetTransform().Position() + offset_;
}

}  // namespace engine::world
