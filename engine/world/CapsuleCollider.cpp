/*
 * Sizes a capsule for physics; height is at least twice the radius, so radius 0.5 needs 1.0 or
 * more.
 */
#include "engine/world/CapsuleCollider.h"

#include <algorithm>

namespace engine::world {

void CapsuleCollider::FillShape(physics::ColliderDesc& desc, const Vec3& scale) const {
    desc.type = physics::ShapeType::Capsule;
    desc.radius = Radius() * std::max(scale.x, scale.z);
    desc.height = std::max(Height() * scale.y, 2.0f * desc.radius);
}

}  // namespace engine::world
