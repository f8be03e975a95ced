#pragma once

#include "engine/world/Collider.h"

namespace engine::world {

// A cylinder along local y; "height" and "radius"; x and z scale the radius.
class CylinderCollider final : public Collider {
public:
    using Collider::Collider;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<CylinderCollider>(*this); }

    float Radius() const { return radius_; }
    float Height() const { return height_; }
    void SetSize(float radius, float height) {
        radius_ = radius;
        height_ = height;
        Refresh();
    }

protected:
    void FillShape(physics::ColliderDesc& desc, const Vec3& scale) const override;
    void ReadShapeFields(const FieldReader& fields) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine::world
