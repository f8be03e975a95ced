#pragma once

#include "engine/world/Collider.h"

namespace engine::world {

// A sphere around the centre; the largest scale axis scales the radius. Field: "radius".
class SphereCollider final : public Collider {
public:
    using Collider::Collider;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<SphereCollider>(*this); }

    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        Refresh();
    }

protected:
    void FillShape(physics::ColliderDesc& desc, const Vec3& scale) const override;
    void ReadShapeFields(const FieldReader& fields) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine::world
