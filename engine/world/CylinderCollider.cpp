/*
 * Sizes a cylinder for physics: the larger of x and z scales the radius, y the height.
 */
#include "engine/world/CylinderCollider.h"

#include <algorithm>

namespace engine::world {

void CylinderCollider::FillShape(physics::ColliderDesc& desc, const Vec3& scale) const {
    desc.type = physics::ShapeType::Cylinder;
    desc.radius = Radius() * std::max(scale.x, scale.z);
    desc.height = Height() * scale.y;
}

}  // namespace engine::world
