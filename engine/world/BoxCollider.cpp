/*
 * Reads a box's size, zero allowed, and gives physics its scaled half extents.
 */
#include "engine/world/BoxCollider.h"

#include <algorithm>
#include <stdexcept>

#include "engine/world/FieldReader.h"

namespace engine::world {

void BoxCollider::ReadShapeFields(const FieldReader& fields) {
    fields.Read("size", size_);
    if (size_.x < 0.0f || size_.y < 0.0f || size_.z < 0.0f) throw std::runtime_error("field \"size\": expected sizes of at least 0");
}

void BoxCollider::FillShape(physics::ColliderDesc& desc, const Vec3& scale) const {
    desc.type = physics::ShapeType::Box;
    // Half of the scaled size: size 2 at scale 3 gives 3.
    desc.halfExtents = Vec3{size_.x * scale.x, size_.y * scale.y, size_.z * scale.z} * 0.5f;
}

}  // namespace engine::world
