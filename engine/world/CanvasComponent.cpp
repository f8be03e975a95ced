/*
 * Owns a UI canvas that is created the first time GetCanvas is called. Settings live in members
 * and are copied to the canvas on creation, or at once if it already exists. Awake loads the
 * layout and registers the component with the services; enabling and disabling add the canvas to
 * the event system and remove it again.
 */
#include "engine/world/CanvasComponent.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetRegistry.h"
#include "engine/world/FieldReader.h"

namespace engine::world {

ui::Canvas& CanvasComponent::GetCanvas() {
    if (!canvas_.value) {
        canvas_.value = std::make_shared<ui::Canvas>();
        canvas_.value->SetScreenSize(services_->ScreenSize());
        ApplySettings();
    }
    return *canvas_.value;
}

void CanvasComponent::ReadFields(const nlohmann::json& json) {
    const FieldReader fields(json);
    fields.Read("layout", layout_);
    fields.Read("sortOrder", sortOrder_);
    if (fields.Has("referenceResolution")) {
        fields.Read("referenceResolution", referenceResolution_);
        if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) {
            throw std::runtime_error("field \"referenceResolution\": expected positive sizes");
        }
        // Naming a reference resolution is what turns scaling on; without it matchWidthOrHeight is
        // stored but not applied.
        scaleWithScreen_ = true;
    }
    fields.Read("matchWidthOrHeight", matchWidthOrHeight_, 0.0f);
    if (canvas_.value) ApplySettings();
}

// Needs an existing canvas, so callers create or check it first.
void CanvasComponent::ApplySettings() {
    ui::Canvas& canvas = *canvas_.value;
    canvas.SetSortOrder(sortOrder_);
    if (scaleWithScreen_) {
        canvas.SetScaleMode(ui::ScaleMode::ScaleWithScreenSize);
        canvas.SetReferenceResolution(referenceResolution_);
        canvas.SetMatchWidthOrHeight(matchWidthOrHeight_);
    }
}

void CanvasComponent::SetSortOrder(int order) {
    sortOrder_ = order;
    GetCanvas().SetSortOrder(order);
}

void CanvasComponent::LoadLayout(std::string layout) {
    layout_ = std::move(layout);
    // The old children go first, last to first, so an empty layout just clears the canvas. The
    // loop relies on Destroy lowering ChildCount at once.
    ui::Canvas& canvas = GetCanvas();
    while (canvas.Root().ChildCount() > 0) canvas.Root().Child(canvas.Root().ChildCount() - 1).Destroy();
    if (layout_.empty()) return;
    if (services_->Widgets() == nullptr) {
        spdlog::warn("Canvas on '{}': no widget registry, layout '{}' not loaded", GetGameObject().Path(), layout_);
        return;
    }
    ui::LayoutLoader loader(*services_->Widgets());
    canvas.Root().AddChild(loader.LoadAsset(services_->AssetsRoot().string(), layout_));
}

void CanvasComponent::Awake() {
    // The argument is passed by value, so LoadLayout can move its copy back into layout_.
    if (!layout_.empty()) LoadLayout(layout_);
    services_->AddCanvas(HandleAs<CanvasComponent>());
}

void CanvasComponent::OnEnable() {
    if (services_->UiEvents() != nullptr) services_->UiEvents()->AddCanvas(GetCanvas());
}

void CanvasComponent::OnDisable() {
    // Tests canvas_ instead of calling GetCanvas, so disabling never creates a canvas just to
    // remove it.
    if (services_->UiEvents() != nullptr && canvas_.value) services_->UiEvents()->RemoveCanvas(*canvas_.value);
}

}  // namespace engine::world
