#pragma once

#include "engine/world/UprightCollider.h"

namespace engine::world {

// A cylinder along local y; "height" and "radius"; x and z scale the radius.
class CylinderCollider final : public UprightCollider {
public:
    using UprightCollider::UprightCollider;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<CylinderCollider>(*this); }

protected:
    void FillShape(physics::ColliderDesc& desc, const Vec3& scale) const override;
};

}  // namespace engine::world
