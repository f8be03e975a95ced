#include "engine/world/CylinderCollider.h"

#include <algorithm>

#include "engine/world/FieldReader.h"

namespace engine::world {

void CylinderCollider::ReadShapeFields(const FieldReader& fields) {
    fields.Read("radius", radius_, 0.0f);
    fields.Read("height", height_, 0.0f);
}

void CylinderCollider::FillShape(physics::ColliderDesc& desc, const Vec3& scale) const {
    desc.type = physics::ShapeType::Cylinder;
    desc.radius = radius_ * std::max(scale.x, scale.z);
    desc.height = height_ * scale.y;
}

}  // namespace engine::world
