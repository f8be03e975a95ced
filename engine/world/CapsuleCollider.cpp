#include "engine/world/CapsuleCollider.h"

#include <algorithm>

#include "engine/world/FieldReader.h"

namespace engine::world {

void CapsuleCollider::ReadShapeFields(const FieldReader& fields) {
    fields.Read("radius", radius_, 0.0f);
    fields.Read("height", height_, 0.0f);
}

void CapsuleCollider::FillShape(physics::ColliderDesc& desc, const Vec3& scale) const {
    desc.type = physics::ShapeType::Capsule;
    desc.radius = radius_ * std::max(scale.x, scale.z);
    desc.height = std::max(height_ * scale.y, 2.0f * desc.radius);
}

}  // namespace engine::world
