#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/world/ResetOnCopy.h"
#include "engine/world/WorldServices.h"

namespace engine::world {

// A UI canvas carried by a scene: it loads an engine/ui layout (assets/ui/<layout>.json)
// when it wakes, takes pointer events while active and enabled, and is drawn in the 2D
// overlay over the 3D scene (lower sort orders first).
//
// Designer fields: "layout", "sortOrder", "referenceResolution" [w, h] (scales with the
// screen against it; constant pixel size when absent), "matchWidthOrHeight" (0..1).
class CanvasComponent final : public scene::Component {
public:
    explicit CanvasComponent(WorldServices& services) : services_(&services) {}
    CanvasComponent(const CanvasComponent&) = default;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<CanvasComponent>(*this); }

    ui::Canvas& GetCanvas();
    const std::string& Layout() const { return layout_; }
    // Replaces the canvas's content with another layout.
    void LoadLayout(std::string layout);
    ui::Element* Find(std::string_view path) { return GetCanvas().Find(path); }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);

    void ReadFields(const nlohmann::json& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySettings();

    WorldServices* services_;
    std::string layout_;
    int sortOrder_ = 0;
    bool scaleWithScreen_ = false;
    Vec2 referenceResolution_{1920.0f, 1080.0f};
    float matchWidthOrHeight_ = 0.5f;
    ResetOnCopy<std::shared_ptr<ui::Canvas>> canvas_;
};

}  // namespace engine::world
