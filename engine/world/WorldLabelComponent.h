#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/RenderWorld.h"
#include "engine/world/FrameSyncedComponent.h"
#include "engine/world/ResetOnCopy.h"

namespace engine::world {

// Text shown over the 3D scene at its object's position plus a world offset, hidden while
// the object is inactive. Designer fields: "text", "color", "pixelSize", "bold",
// "offset" [x, y, z] (metres, world axes), "screenOffset" [x, y] (pixels, y down).
class WorldLabelComponent final : public FrameSyncedComponent {
public:
    using FrameSyncedComponent::FrameSyncedComponent;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<WorldLabelComponent>(*this); }

    const std::string& Text() const { return label_.text; }
    void SetText(std::string text);
    void SetColor(const Color& color);
    const Vec3& Offset() const { return offset_; }
    void SetOffset(const Vec3& offset) { offset_ = offset; }
    render::LabelHandle Label() const { return handle_.value; }

    void ReadFields(const nlohmann::json& fields);
    void SyncFrame() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    render::WorldLabel* Live();

    render::WorldLabel label_;
    Vec3 offset_;
    ResetOnCopy<render::LabelHandle> handle_;
};

}  // namespace engine::world
