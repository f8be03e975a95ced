/*
 * Reads a sphere's radius and fills the physics shape from it.
 */
#include "engine/world/SphereCollider.h"

#include <algorithm>

#include "engine/world/FieldReader.h"

namespace engine::world {

void SphereCollider::ReadShapeFields(const FieldReader& fields) {
    fields.Read("radius", radius_, 0.0f);
}

void SphereCollider::FillShape(physics::ColliderDesc& desc, const Vec3& scale) const {
    desc.type = physics::ShapeType::Sphere;
    // Radius 0.5 with scale (1, 3, 2) gives 1.5.
    desc.radius = radius_ * std::max({scale.x, scale.y, scale.z});
}

}  // namespace engine::world
